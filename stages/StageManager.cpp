#include "stages/StageManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void StageManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine StageManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
