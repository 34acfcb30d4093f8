#include "economy/ShopManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void ShopManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ShopManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
