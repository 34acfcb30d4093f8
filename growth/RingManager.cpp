/*
 * Loads the saved ring and stone levels once the tables are ready, turns them into bonus values
 * and badge state, and saves each change. IeInit fixes the order: the ring is read before the
 * stones, because a stone finds its table row through the manager's current ringType. Every level
 * change ends in Recompute, which refreshes the cached value and text and tells listeners through
 * the bus. Badge registration runs in its own coroutine, so readiness does not wait for the badge
 * registry.
 */
#include "growth/RingManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/Admin.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/GameMath.h"
#include "foundation/GoodsManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "ui/RedDotManager.h"

namespace {
using StoneType = Dev::RingStoneType;

// The row is keyed by stone and current ring, so the same stone level gives another value after
// the ring changes. Null means the tables or the row are absent, and callers must handle it.
const Entity_RingList::Param* ValueRow(StoneType stone) {
  const TableManager* tables = TableManager::Instance();
  const RingManager* rings = RingManager::Instance();
  const Dev::RingType ring = rings ? rings->ringType : Dev::RingType::RING_CLAW;
  return tables && tables->entityRingList
             ? tables->entityRingList->TryRow(static_cast<int>(stone), static_cast<int>(ring))
             : nullptr;
}

void RaiseStonesInfo() {
  if (EventManager* bus = EventManager::Instance()) bus->event_RingsStonesInfoReceiver.Invoke();
}
}  // namespace

// ---- StoneData

void StoneData::Init(int index) {
  ringStoneType = static_cast<StoneType>(index);
  // The stone's enum name is part of the save key, for example "Ring_AttackStone_Lv"; renaming the
  // enumerator would orphan players' saved levels.
  lvKey = "Ring_" + EnumToString(ringStoneType) + "_Lv";
  // A level outside 1..10 (an edited or older save) reads as the nearest one and is written back.
  const bool saved = ObscuredPrefsManager::HasKey(lvKey);
  const int read = saved ? ObscuredPrefsManager::Get<int>(lvKey, 1) : 1;
  lv = std::clamp(read, 1, kMaxLv);
  // A saved 14 becomes 10 and a saved 0 becomes 1, and both are stored again; a saved 7 causes no
  // write.
  if (!saved || lv != read) ObscuredPrefsManager::Set<int>(lvKey, lv);
  Recompute();
}

bool StoneData::SetLv(int v) {
  if (lv >= kMaxLv) return false;  // only ResetLv lowers a full stone
  // At level 4 only 5 passes, so a repeated call with 5 is refused once the first has raised the
  // stone. Prices are not handled here.
  if (v != lv + 1) {
    engine::Log::Warning(engine::Format("[RingManager] {0}: level {1} refused at level {2}", lvKey, v, lv));
    return false;
  }
  lv = v;
  ObscuredPrefsManager::Set<int>(lvKey, lv);
  MissionUtil::IncreaseMissionCount(Dev::MissionType::MissionStoneUpgrade, 1);
  // Listeners of this event already see the new lv, but value and valueText change only in the
  // Recompute below, which raises its own event.
  if (EventManager* bus = EventManager::Instance()) bus->event_RingStoneUpEvent.Invoke();
  Recompute();
  return true;
}

void StoneData::ResetLv() {
  lv = 1;
  ObscuredPrefsManager::Set<int>(lvKey, lv);
  Recompute();
}

BigDouble StoneData::ValueAt(int level) const {
  const Entity_RingList::Param* row = ValueRow(ringStoneType);
  // With a start of 5 and a step of 0.5, the recovery stone at level 3 gives 5 + 0.5 * 3 = 6.5
  // seconds. For the other stones the scaled result is a fraction, so 0.25 becomes 25 percent.
  const float start = row ? row->startValue : 0, up = row ? row->levelUpValue : 0;
  // The recovery stone is seconds of charge, counted from level 0; the others are percentages.
  if (ringStoneType == StoneType::RecoveryStone) return BigDouble(start + up * static_cast<float>(level));
  return BigDouble(GameMath::GetLevelScaledValue(start, up, level)) * 100;
}

std::string StoneData::ValueTextAt(int level) const {
  return ValueAt(level).ToStringFixed(2) + (ringStoneType == StoneType::RecoveryStone ? "s" : "%");
}

void StoneData::Recompute() {
  if (const Entity_RingList::Param* row = ValueRow(ringStoneType)) {
    startValue = row->startValue;
    levelUpValue = row->levelUpValue;
  }
  value = ValueAt(lv);
  valueText = ValueTextAt(lv);
  RaiseStonesInfo();
}

bool StoneData::RedDot() const {
  if (lv >= kMaxLv) return false;
  const RingManager* rings = RingManager::Instance();
  const GoodsManager* goods = GoodsManager::Instance();
  if (!rings || !goods) return false;
  const auto [stones, powder] = RingManager::Price(rings->ringType, ringStoneType, lv);
  // Price answers zero when it has no row, so zero means "no price known" and must not light the
  // badge as if the upgrade were free.
  if (stones <= BigDouble(0) || powder <= BigDouble(0)) return false;
  return goods->GetGoodsValue(RingManager::Currency(ringStoneType)) >= stones &&
         goods->GetGoodsValue(Dev::RewardType::MagicPowder) >= powder;
}

RedDotType StoneData::GetRedDotType() {
  const int i = static_cast<int>(ringStoneType);
  if (i < 1 || i > 3) return RedDotType::RingAttackStone;
  // Relies on the four stone badges standing next to each other in RedDotType, in the same order
  // as RingStoneType.
  return static_cast<RedDotType>(static_cast<int>(RedDotType::RingAttackStone) + i);
}

// ---- the manager

void RingManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

void RingManager::OnDestroy() {
  // The registry holds the notifiers by address: they must not outlive this manager.
  if (!_stonesRegistered && !_registered) return;
  RedDotManager* registry = engine::FindObjectOfType<RedDotManager>();
  if (!registry) return;
  if (_stonesRegistered)
    for (StoneData& stone : stoneData) registry->UnregisterRedDotNotifier(stone.GetRedDotType());
  if (_registered) registry->UnregisterRedDotNotifier(GetRedDotType());
  _stonesRegistered = _registered = false;
}

engine::Routine RingManager::IeInit() {
  co_await WaitReady<TableManager>();
  saveRingKey = kRingKey;
  LoadRing();
  InitStones();
  StartCoroutine(IeRegisterRedDots(), "IeRegisterRedDots");
  // Set before the ready signal is raised, so whoever it wakes finds the flag true and the stones
  // loaded.
  isInit = true;
  ManagerReady<RingManager>().Raise(this);
}

engine::Routine RingManager::IeRegisterRedDots() {
  co_await WaitReady<RedDotManager>();
  RegisterStones();
  co_await Admin::WaitFirstStart();
  // The registry is waited for and fetched again, since it may have changed while the coroutine
  // was suspended. _registered is set only after a real registration, which is what OnDestroy
  // relies on.
  co_await WaitReady<RedDotManager>();
  if (RedDotManager* registry = RedDotManager::Instance()) {
    registry->RegisterRedDotNotifier(this);
    _registered = true;
  }
}

void RingManager::RegisterStones() {
  RedDotManager* registry = RedDotManager::Instance();
  if (!registry || !registry->IsInit) return;
  // Stores addresses of vector elements, so anything that resizes or reassigns stoneData must
  // register the stones again.
  for (StoneData& stone : stoneData) registry->RegisterRedDotNotifier(&stone);
  _stonesRegistered = true;
}

void RingManager::LoadRing() {
  if (!ObscuredPrefsManager::HasKey(saveRingKey)) {
    ringType = Dev::RingType::RING_CLAW;
    ObscuredPrefsManager::Set<std::string>(saveRingKey, EnumToString(ringType));
    return;
  }
  const std::string text = ObscuredPrefsManager::Get<std::string>(saveRingKey, EnumToString(Dev::RingType::RING_CLAW));
  // After a failed parse play goes on from RING_CLAW; the next Upgrade then saves its ring over
  // the unreadable text.
  const auto parsed = EnumParse<Dev::RingType>(text);
  if (!parsed) engine::Log::Error(kBadRingText);
  ringType = parsed.value_or(Dev::RingType::RING_CLAW);  // the saved text stays for the bug report
}

void RingManager::InitStones() {
  stoneData.assign(static_cast<size_t>(Dev::GetEnumCount<StoneType>()), StoneData{});
  // Each Init raises the stones-info event through Recompute, so listeners can run while later
  // records still hold their defaults.
  for (int i = 0; i < static_cast<int>(stoneData.size()); ++i) stoneData[static_cast<size_t>(i)].Init(i);
  // The records moved: the registry must hold the new ones.
  if (_stonesRegistered) RegisterStones();
}

const StoneData* RingManager::Stone(Dev::RingStoneType type) const {
  for (const StoneData& s : stoneData)
    if (s.ringStoneType == type) return &s;
  return nullptr;
}

StoneData* RingManager::Stone(Dev::RingStoneType type) {
  // std::as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is sound because this object is not const here.
  return const_cast<StoneData*>(std::as_const(*this).Stone(type));
}

int RingManager::StoneLevels() const {
  int sum = 0;
  for (const StoneData& s : stoneData) sum += s.lv;
  return sum;
}

bool RingManager::AllStonesAtMax() const {
  // std::all_of is true for an empty range, so without the first test the stones would count as
  // full before InitStones has run.
  return !stoneData.empty() &&
         std::all_of(stoneData.begin(), stoneData.end(), [](const StoneData& s) { return s.lv >= StoneData::kMaxLv; });
}

std::pair<BigDouble, BigDouble> RingManager::Price(Dev::RingType ring, Dev::RingStoneType type, int level) {
  // The check also lets the switch below treat its default case as LuckyBoxStone.
  if (static_cast<int>(type) < 0 || type > StoneType::LuckyBoxStone) throw std::out_of_range("ringStoneType");
  const TableManager* tables = TableManager::Instance();
  const Entity_RingCost::Param* row =
      tables && tables->entityRingCost ? tables->entityRingCost->TryRow(static_cast<int>(ring), level) : nullptr;
  if (!row) return {BigDouble(0), BigDouble(0)};
  switch (type) {
    case StoneType::AttackStone: return {BigDouble(row->attackStone), BigDouble(row->attackStoneMpCost)};
    case StoneType::GoldStone: return {BigDouble(row->goldStone), BigDouble(row->goldStoneMpCost)};
    case StoneType::RecoveryStone: return {BigDouble(row->recoveryStone), BigDouble(row->recoveryStoneMPCost)};
    default: return {BigDouble(row->luckyBoxStone), BigDouble(row->luckyBoxStoneMpCost)};
  }
}

Dev::RewardType RingManager::Currency(Dev::RingStoneType type) {
  switch (type) {
    case StoneType::AttackStone: return Dev::RewardType::AttackStone;
    case StoneType::GoldStone: return Dev::RewardType::GoldStone;
    case StoneType::RecoveryStone: return Dev::RewardType::RecoveryStone;
    default: return Dev::RewardType::LuckyBoxStone;
  }
}

BigDouble RingManager::GetStoneValue(Dev::RingStoneType type) const {
  const StoneData* stone = Stone(type);
  // The -1 also comes back while stoneData is still empty, before InitStones, so callers should
  // not use it as a bonus.
  return stone ? stone->value : BigDouble(-1);
}

void RingManager::Upgrade() {
  if (ringType >= Dev::RingType::RING_HEAVEN) {
    engine::Log::Info(kMaxRingText);
    return;
  }
  // Stone levels are neither checked nor changed here. ResetStoneLv has to come after this step,
  // because each reset recomputes from the ringType of that moment; until then the stones keep
  // values cached for the previous ring.
  ringType = static_cast<Dev::RingType>(static_cast<int>(ringType) + 1);
  ObscuredPrefsManager::Set<std::string>(saveRingKey, EnumToString(ringType));
  if (EventManager* bus = EventManager::Instance()) bus->RingUpgradeEvent.Invoke();
  ObjectCreator::PlaySound({"Special & Powerup (3)"}, 0);
}

void RingManager::ResetStoneLv() {
  for (StoneData& stone : stoneData) stone.ResetLv();
}

bool RingManager::HasRedDot() {
  return std::any_of(stoneData.begin(), stoneData.end(), [](const StoneData& s) { return s.RedDot(); });
}
