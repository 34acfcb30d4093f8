#include "economy/AdManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void AdManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine AdManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}

AdData* AdManager::GetAdDataByType(AdProductType type) {
  for (AdData& d : AdDatas)
    if (d.adProductType == type) return &d;
  return nullptr;
}
