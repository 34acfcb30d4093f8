#include "economy/AdManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void AdManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine AdManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
