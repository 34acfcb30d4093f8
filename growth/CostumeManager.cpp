#include "growth/CostumeManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void CostumeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine CostumeManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}

std::map<Dev::CostumeStatType, float> CostumeManager::NoStats() {
  std::map<Dev::CostumeStatType, float> stats;
  for (int i = 0; i < Dev::GetEnumCount<Dev::CostumeStatType>(); ++i) stats[static_cast<Dev::CostumeStatType>(i)] = 0;
  return stats;
}
