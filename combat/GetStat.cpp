/*
 * Looks up single stat numbers for the stat calculation without keeping state of its own. Growth
 * and evolution values combine a level held by a manager with a row of a table, class and cat
 * values are read from totals already summed, and artifact values are delegated. Managers and
 * tables are fetched on every call, so a level change shows in the next read.
 */
#include "combat/GetStat.h"

#include "engine/base/Log.h"
#include "foundation/GameMath.h"
#include "foundation/tables/ArtifactValue.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassManager.h"
#include "growth/EvolveManager.h"
#include "growth/UpgradeManager.h"
#include "pets/PetManager.h"

namespace {
const TableManager* Tables() { return TableManager::Instance(); }

// The level at a position of a manager's list; a position the list does not reach reads as level 0.
template <class List>
int LevelAt(const List& list, int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Lv : 0;
}

float Growth(int sheet, int index, int lv) {
  const TableManager* tables = Tables();
  if (!tables || !tables->entityGrowth) return 0;
  const auto& row = tables->entityGrowth->Row(sheet, index);
  // per multiplies the scaled value: a scaled value of 3 with a per of 2 gives 6. Level 0 still
  // goes through the scaling, so an unlearned stat is not forced to 0 here.
  return row.per * GameMath::GetLevelScaledValue(row.startValue, row.levelUpValue, lv);
}
}  // namespace

float GetStat::GetGrowthStatValue(Dev::EStatType s) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades) return 0;
  // One enum number picks both the level and the table row, so the enum, growthDatas and the sheet
  // must keep the same order.
  return Growth(0, static_cast<int>(s), LevelAt(upgrades->growthDatas, static_cast<int>(s)));
}

float GetStat::GetTGrowthStatValue(Dev::TStatType t) {
  if (t == Dev::TStatType::None) {
    engine::Log::Error("[TGrowth] statType == None 호출됨");
    return 0;
  }
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades) return 0;
  return Growth(1, static_cast<int>(t), LevelAt(upgrades->transcendentGrowthDatas, static_cast<int>(t)));
}

float GetStat::GetEvolveStatValue(EvolveType e) {
  const TableManager* tables = Tables();
  const EvolveManager* evolves = EvolveManager::Instance();
  if (!tables || !tables->entityEvolve || !evolves) return 0;
  const auto& row = tables->entityEvolve->Row(0, static_cast<int>(e));
  // Turned from a fraction into a percentage: a scaled value of 0.25 returns 25.
  return GameMath::GetLevelScaledValue(row.startValue, row.levelUpValue,
                                       LevelAt(evolves->evolveData, static_cast<int>(e))) *
         100.0f;
}

float GetStat::GetClassStatValue(Dev::ClassStatType k) {
  const ClassManager* classes = ClassManager::Instance();
  if (!classes) return 0;
  // find is used because indexing would insert an entry for each stat that is merely asked about.
  auto it = classes->totalStatTypeCounts.find(k);
  return it == classes->totalStatTypeCounts.end() ? 0 : it->second;
}

float GetStat::GetPetStatValue(Dev::ClassStatType k) {
  const PetManager* pets = PetManager::Instance();
  if (!pets) return 0;
  auto it = pets->petItemStatData.data.find(k);
  return it == pets->petItemStatData.data.end() ? 0 : it->second;
}

float GetStat::GetArtifactValue(Dev::ArtifactsType a) {
  const TableManager* tables = Tables();
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  // A missing table or manager is handed on as null.
  return GetArtifactData::GetArtifactValue(static_cast<int>(a), tables ? tables->entityArtifacts.get() : nullptr,
                                           upgrades ? &upgrades->artfactsDatas : nullptr);
}

float GetStat::GetTArtifactValue(Dev::TranscendentArtifactsType a) {
  const TableManager* tables = Tables();
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  return GetTArtifactData::GetTArtifactValue(static_cast<int>(a),
                                             tables ? tables->entityTranscendentArtifacts.get() : nullptr,
                                             upgrades ? &upgrades->transcendentArtifactsDatas : nullptr);
}
