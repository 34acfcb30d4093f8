#include "stages/SpawnManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void SpawnManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine SpawnManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
