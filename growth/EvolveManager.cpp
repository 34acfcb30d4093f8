#include "growth/EvolveManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void EvolveManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine EvolveManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
