#include "growth/RingManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void RingManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine RingManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
