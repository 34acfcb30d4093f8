#include "growth/ClassManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void ClassManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ClassManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}

void ClassManager::GetTotalStatTypeCounts() {
  // No class is owned yet, so no stat type has a value.
  totalStatTypeCounts.clear();
}
