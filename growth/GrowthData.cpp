/*
 * Loads, saves and prices the level records of the two kinds of growth track. A record's Init
 * builds its save key before loading; a stat record then works out whether it is open, which can
 * depend on the level of an earlier record in UpgradeManager. SetLv saves each change, and for
 * stats it also sets off the toast and the quest count.
 */
#include "growth/GrowthData.h"

#include <algorithm>

#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/Alarm.h"
#include "growth/GrowthCost.h"
#include "growth/UpgradeManager.h"

namespace {
const Entity_Growth::Param* GrowthRow(int sheet, int index) {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityGrowth ? tables->entityGrowth->TryRow(sheet, index) : nullptr;
}
}  // namespace

// With cost 100, factor 2, level 3 and maximum 10, the first step costs 100 x 2^3 = 800. Five
// steps cost 800 x 31 = 24800; ten are cut to the 7 left and cost 800 x 127 = 101600. At the
// maximum all three are 0.
std::array<BigDouble, 3> GrowthNextPay(const Entity_Growth::Param& row, int lv) {
  const BigDouble first = GrowthCost::FirstStep(row.levelUpCost, row.levelUpCostIncreaseFactor, lv);
  const BigDouble ratio(row.levelUpCostIncreaseFactor);
  std::array<BigDouble, 3> costs;
  const int steps[3] = {1, 5, 10};
  for (int i = 0; i < 3; ++i)
    costs[static_cast<size_t>(i)] =
        GrowthCost::GeometricSum(first, ratio, GrowthCost::StepsLeft(lv, row.maxLevel, steps[i]));
  return costs;
}

// ---- GrowthData

const Entity_Growth::Param* GrowthData::table() const { return GrowthRow(0, idx); }

void GrowthData::Init(int index) {
  idx = index;
  statType = static_cast<Dev::EStatType>(index);
  InitKey();
  Load();
  InitLock();
}

void GrowthData::InitKey() {
  const Entity_Growth::Param* row = table();
  // The keys take the table's stat text when there is a row, so changing that text leaves the
  // saved level and open flag behind under the old keys.
  const std::string stat = row ? row->stat : EnumToString(statType);
  lvkey = "Growth_" + stat + "_Lv";
  lockkey = "Growth_" + stat + "_quickOpen";
}

void GrowthData::Load() {
  Lv = std::max(1, ObscuredPrefsManager::Get<int>(lvkey, 1));
  isOpen = ObscuredPrefsManager::Get<bool>(lockkey, false);
}

void GrowthData::Save() {
  ObscuredPrefsManager::Set<int>(lvkey, Lv);
  // The open state goes out with each level save, so a stat opened by its condition is stored as
  // open from its next level change on.
  ObscuredPrefsManager::Set<bool>(lockkey, isOpen);
}

void GrowthData::InitLock() {
  const Entity_Growth::Param* row = table();
  const auto condition = row ? static_cast<Dev::EStatType>(row->openConditionStatType) : Dev::EStatType::None;
  if (!row || condition == Dev::EStatType::None) {
    isOpen = true;
    return;
  }
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const auto c = static_cast<size_t>(condition);
  // Only a stat with a lower index can serve as the condition, so records set up in index order
  // find its level already loaded. With a required value of 100, level 100 opens the stat and 99
  // falls through to the saved flag.
  if (upgrades && c < upgrades->growthDatas.size() && static_cast<int>(c) < idx &&
      upgrades->growthDatas[c].Lv >= row->openConditionValue) {
    isOpen = true;
    return;
  }
  isOpen = ObscuredPrefsManager::Get<bool>(lockkey, false);
}

void GrowthData::LockOpen() {
  isOpen = true;
  ObscuredPrefsManager::Set<bool>(lockkey, true);
  Save();
}

bool GrowthData::SetLv(int lv) {
  Lv = lv;
  Save();
  const Entity_Growth::Param* row = table();
  const bool recomputed = row && Alarm::Init(static_cast<Dev::AlarmStatType>(row->alarmStatType));
  // One call counts as one upgrade however many levels it adds, and it is sent even when the table
  // has no row.
  if (EventManager* bus = EventManager::Instance()) bus->event_QuestUpdateEvent.Invoke("quest_upgrade", 1);
  return recomputed;
}

bool GrowthData::RedDot() const {
  const Entity_Growth::Param* row = table();
  const GoodsManager* goods = GoodsManager::Instance();
  if (!row || !goods) return false;
  const BigDouble cost = GrowthCost::FirstStep(row->levelUpCost, row->levelUpCostIncreaseFactor, Lv);
  return goods->GetGoodsValue(static_cast<Dev::RewardType>(row->levelUpCostCurrencyType)) >= cost;
}

RedDotType GrowthData::GetRedDotType() {
  if (idx < 0 || idx > 12) return RedDotType::None;
  // Relies on the badge types standing in stat order from GrowthDataAtk: index 3 gives the value
  // three past it. A new stat needs its badge type in the same place and a higher limit above.
  return static_cast<RedDotType>(static_cast<int>(RedDotType::GrowthDataAtk) + idx);
}

// ---- TranscendentGrowthData

const Entity_Growth::Param* TranscendentGrowthData::table() const { return GrowthRow(1, idx); }

void TranscendentGrowthData::Init(int index) {
  idx = index;
  statType = static_cast<Dev::TStatType>(index);
  InitKey();
  Load();
}

// Built from the enum's name without the table, so renaming a value would lose its saved level.
void TranscendentGrowthData::InitKey() { lvkey = "TranscendentGrowth_" + EnumToString(statType) + "_Lv"; }

void TranscendentGrowthData::Load() { Lv = std::max(0, ObscuredPrefsManager::Get<int>(lvkey, 0)); }

void TranscendentGrowthData::Save() { ObscuredPrefsManager::Set<int>(lvkey, Lv); }

void TranscendentGrowthData::SetLv(int lv) {
  Lv = lv;
  Save();
}
