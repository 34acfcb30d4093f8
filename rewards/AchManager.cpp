#include "rewards/AchManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void AchManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine AchManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}
