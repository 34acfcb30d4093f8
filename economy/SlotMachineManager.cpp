#include "economy/SlotMachineManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void SlotMachineManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine SlotMachineManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}
