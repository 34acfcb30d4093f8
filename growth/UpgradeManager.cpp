#include "growth/UpgradeManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"

void UpgradeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine UpgradeManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  InitDatas();
  isInit = true;
}

void UpgradeManager::InitDatas() {
  growthDatas.clear();
  for (int i = 0; i < Dev::GetEnumCount<Dev::EStatType>() - 1; ++i)
    growthDatas.push_back({i, static_cast<Dev::EStatType>(i), 1});
  transcendentGrowthDatas.clear();
  for (int i = 0; i < Dev::GetEnumCount<Dev::TStatType>() - 1; ++i)
    transcendentGrowthDatas.push_back({i, static_cast<Dev::TStatType>(i), 0});
  artfactsDatas.clear();
  transcendentArtifactsDatas.clear();
  const TableManager* tables = TableManager::Instance();
  if (!tables) return;
  if (tables->entityArtifacts)
    for (size_t i = 0; i < tables->entityArtifacts->RowCount(0); ++i) {
      const auto& row = tables->entityArtifacts->Row(0, static_cast<long long>(i));
      artfactsDatas.push_back({static_cast<int>(i), row.statType, 0});
    }
  if (tables->entityTranscendentArtifacts)
    for (size_t i = 0; i < tables->entityTranscendentArtifacts->RowCount(0); ++i) {
      const auto& row = tables->entityTranscendentArtifacts->Row(0, static_cast<long long>(i));
      transcendentArtifactsDatas.push_back({static_cast<int>(i), row.statType, 0});
    }
}
