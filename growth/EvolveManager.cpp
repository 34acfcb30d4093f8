/*
 * Keeps the levels of the evolution tracks and applies the rules for buying and resetting them.
 * Awake fills evolveData with placeholders, then IeInit waits for the tables, reads the gem price
 * and loads the saved levels before it raises isInit; the badge registers later, in a coroutine of
 * its own. Upgrade, Reset and ResetAll check the request and the price before paying, store levels
 * through SetLv and end in Changed, which recomputes the stats and tells the views.
 */
#include "growth/EvolveManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/Admin.h"
#include "foundation/EnumNames.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/GrowthStats.h"
#include "ui/RedDotManager.h"

// ---- EvolveData

const Entity_Evolve::Param* EvolveData::table() const {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityEvolve ? tables->entityEvolve->TryRow(0, idx) : nullptr;
}

int EvolveData::MaxLevel() const {
  const Entity_Evolve::Param* row = table();
  // The floor of 1 keeps the bounds of Load's clamp in order even if a row holds 0 or less;
  // std::clamp is undefined when the upper bound is below the lower.
  return row ? std::max(1, row->maxLevel) : 1;
}

void EvolveData::Init(int index) {
  idx = index;
  type = static_cast<EvolveType>(index);
  lvkey = "Evolve_" + EnumToString(type) + "_Lv";
  Load();
}

void EvolveData::Load() {
  // A level outside the track's range (an edited or older save) reads as the nearest one.
  const int saved = ObscuredPrefsManager::Get(lvkey, ObscuredInt(1));
  Lv = std::clamp(saved, 1, table() ? MaxLevel() : std::max(1, Lv));
  Save();
}

void EvolveData::Save() { ObscuredPrefsManager::Set(lvkey, ObscuredInt(Lv)); }  // a protected integer

void EvolveData::ResetLv() { SetLv(1); }

void EvolveData::SetLv(int lv) {
  Lv = lv;
  Save();
}

// ---- the manager

void EvolveManager::Awake() {
  // The placeholders get idx and type directly, not through Init, which would load a level and
  // write it back before the table's maximum is known.
  for (int i = 0; i < EnumCount<EvolveType>(); ++i) {
    EvolveData data;
    data.idx = i;
    data.type = static_cast<EvolveType>(i);
    evolveData.push_back(data);
  }
  StartCoroutine(IeInit(), "IeInit");
}

void EvolveManager::OnDestroy() {
  // The object can go while IeRegisterRedDot is still waiting; then there is no registration to
  // take back.
  if (!_registered) return;
  _registered = false;
  if (RedDotManager* registry = engine::FindObjectOfType<RedDotManager>()) registry->UnregisterRedDotNotifier(GetRedDotType());
}

engine::Routine EvolveManager::IeInit() {
  // Load clamps to the table's maximum, so no level may be read before the tables are ready.
  co_await WaitReady<TableManager>();
  const TableManager* tables = TableManager::Instance();
  if (tables && tables->entityGlobalConfig)
    evolutionResetGem = tables->entityGlobalConfig->keyValueManager.GetValue<int>("EvolutionResetGem");
  evolveData.assign(static_cast<size_t>(EnumCount<EvolveType>()), EvolveData{});
  for (int i = 0; i < static_cast<int>(evolveData.size()); ++i) evolveData[static_cast<size_t>(i)].Init(i);
  isInit = true;
  StartCoroutine(IeRegisterRedDot(), "IeRegisterRedDot");
}

engine::Routine EvolveManager::IeRegisterRedDot() {
  co_await Admin::WaitFirstStart();
  co_await WaitReady<RedDotManager>();
  if (RedDotManager* registry = RedDotManager::Instance()) {
    registry->RegisterRedDotNotifier(this);
    _registered = true;
  }
}

EvolveData* EvolveManager::Data(int type) {
  return type >= 0 && static_cast<size_t>(type) < evolveData.size() ? &evolveData[static_cast<size_t>(type)] : nullptr;
}

// At 999 gems a level, a track at level 4 costs 3 x 999 = 2997 and one at level 1 costs 0. The
// const_cast is needed because Data returns a mutable pointer; nothing is written through it here.
int EvolveManager::ResetPrice(int type) const {
  const EvolveData* data = const_cast<EvolveManager*>(this)->Data(type);
  return data ? std::max(0, data->Lv - 1) * evolutionResetGem : 0;
}

// Levels 3, 1, 1, 5, 1, 1 give 2 + 4 = 6.
int EvolveManager::LevelsBought() const {
  int bought = 0;
  for (const EvolveData& data : evolveData) bought += std::max(0, data.Lv - 1);
  return bought;
}

int EvolveManager::ResetAllPrice() const { return LevelsBought() * evolutionResetGem; }

// Each level of a track costs the same, so level 4 at 2 points a step gives 3 x 2 = 6. A track
// without a row adds nothing.
int EvolveManager::SpentPoints() const {
  int spent = 0;
  for (const EvolveData& data : evolveData)
    if (const Entity_Evolve::Param* row = data.table()) spent += std::max(0, data.Lv - 1) * row->levelUpCost;
  return spent;
}

void EvolveManager::Changed() {
  GrowthStats::Recompute();
  // A named local, so it lives until Invoke has returned; an unnamed temporary would end on this
  // line.
  GrowthStats::SharedPass shared;  // the views' refreshes read the stats just made
  evelveReset.Invoke();
}

EvolveManager::Result EvolveManager::Upgrade(int type) {
  EvolveData* data = Data(type);
  const Entity_Evolve::Param* row = data ? data->table() : nullptr;
  if (!row) return Result::NoRow;
  if (data->Lv >= data->MaxLevel()) return Result::AtMaximum;
  GoodsData* points = GrowthSlotUtil::Goods(Dev::RewardType::LevelUpPoint);
  const BigDouble cost(row->levelUpCost);
  if (!points || points->Value() < cost) return Result::TooFewPoints;
  // Floor drops a fraction left in the balance: 10.5 points less 3 leaves 7.
  points->SetValue((points->Value() - cost).Floor());
  data->SetLv(data->Lv + 1);
  Changed();
  return Result::Done;
}

EvolveManager::Result EvolveManager::Reset(int type) {
  EvolveData* data = Data(type);
  if (!data) return Result::NoRow;
  if (data->Lv < 2) return Result::TooLow;
  GoodsData* gems = GrowthSlotUtil::Goods(Dev::RewardType::Gem);
  const BigDouble price(ResetPrice(type));
  if (!gems || gems->Value() < price) return Result::TooFewGems;
  gems->SetValue(gems->Value() - price);
  // Taken before ResetLv, which sets Lv to 1 and would make the refund 0. From level 4 at 2 points
  // a step, 3 levels go and 6 points come back.
  const int removed = data->Lv - 1;
  data->ResetLv();
  if (const Entity_Evolve::Param* row = data->table())
    if (GoodsData* points = GrowthSlotUtil::Goods(Dev::RewardType::LevelUpPoint))
      points->SetValue(points->Value() + BigDouble(static_cast<double>(removed) * row->levelUpCost));
  Changed();
  return Result::Done;
}

EvolveManager::Result EvolveManager::ResetAll() {
  const BigDouble price(ResetAllPrice());
  // With every track at level 1 the price is 0, which an empty gem balance would cover, so this
  // case is caught before the gem check.
  if (LevelsBought() == 0) return Result::AlreadyReset;
  GoodsData* gems = GrowthSlotUtil::Goods(Dev::RewardType::Gem);
  if (!gems || gems->Value() < price) return Result::TooFewGems;
  // What the tracks cost goes back onto the balance, so points earned elsewhere stay.
  const int refund = SpentPoints();
  gems->SetValue(gems->Value() - price);
  for (EvolveData& data : evolveData) data.ResetLv();
  if (GoodsData* points = GrowthSlotUtil::Goods(Dev::RewardType::LevelUpPoint))
    points->SetValue(points->Value() + BigDouble(refund));
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
  Changed();
  return Result::Done;
}

bool EvolveManager::HasRedDot() {
  const BigDouble held = GrowthSlotUtil::Held(Dev::RewardType::LevelUpPoint);
  for (const EvolveData& data : evolveData) {
    const Entity_Evolve::Param* row = data.table();
    // A balance equal to the cost counts, as it does in Upgrade. A track at its maximum is passed
    // over however many points are held.
    if (row && data.Lv < data.MaxLevel() && held >= BigDouble(row->levelUpCost)) return true;
  }
  return false;
}
