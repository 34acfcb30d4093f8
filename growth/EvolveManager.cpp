#include "growth/EvolveManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void EvolveManager::Awake() {
  for (int i = 0; i < EnumCount<EvolveType>(); ++i) evolveData.push_back({static_cast<EvolveType>(i), 1});
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine EvolveManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}
