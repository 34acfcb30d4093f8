#include "growth/EquipManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void EquipManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine EquipManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
