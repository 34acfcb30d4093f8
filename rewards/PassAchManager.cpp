#include "rewards/PassAchManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void PassAchManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine PassAchManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}
