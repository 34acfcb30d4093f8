#include "economy/GachaManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void GachaManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine GachaManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}
