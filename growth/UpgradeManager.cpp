#include "growth/UpgradeManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void UpgradeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine UpgradeManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
