/*
 * Sums the affinity table's rows into bonuses for a level, and keeps that sum beside the saved
 * level so that it is rebuilt only when the two levels differ or `SetLevel` asks for it.
 */
#include "pets/PetAffinity.h"

#include "engine/base/Log.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/TableManager.h"
#include "ui/RedDotManager.h"

PetAffinityAggregator::PetAffinityAggregator(int level) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityAffinity || tables->entityAffinity->sheets.empty()) return;
  for (const auto& row : tables->entityAffinity->sheets[0].list) {
    // Stops at the first row above the level, so the rows must be in ascending order. For level 2,
    // rows 1, 2 and 3 worth 1, 2 and 4 give 3.
    if (row.lv > level) break;
    const auto type = static_cast<AffinityType>(row.affinityType);
    if (type == AffinityType::None) continue;
    _totalAffinityDict[type] += row.value;
  }
}

float PetAffinityAggregator::GetTotalValue(AffinityType type) const {
  auto it = _totalAffinityDict.find(type);
  return it == _totalAffinityDict.end() ? 0 : it->second;
}

PetAffinity::PetAffinity(std::string key) {
  if (key.empty()) {
    engine::Log::Error("버그");
    return;
  }
  _saveKey = std::move(key);
  _lv = ObscuredPrefsManager::Get<int>(_saveKey, 0);
  GetBonusDict();
}

const std::map<AffinityType, float>& PetAffinity::GetBonusDict() {
  if (_cachedLv != _lv) {
    _cachedBonusDict = PetAffinityAggregator(_lv).totalAffinityDict();
    _cachedLv = _lv;
  }
  return _cachedBonusDict;
}

void PetAffinity::SetLevel(int lv) {
  _lv = lv;
  if (!_saveKey.empty()) ObscuredPrefsManager::Set<int>(_saveKey, lv);
  // Forces a rebuild even for an unchanged level, before the red dots are checked.
  _cachedLv = -1;
  GetBonusDict();
  if (RedDotManager* redDots = RedDotManager::Instance(); redDots && redDots->IsInit) redDots->CheckAllRedDots();
}
