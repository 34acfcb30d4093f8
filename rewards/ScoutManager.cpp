#include "rewards/ScoutManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void ScoutManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ScoutManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}
