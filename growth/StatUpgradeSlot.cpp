/*
 * Runs one row of the growth list: its texts, its lock, its price button and buying while the
 * button is held. StatUpgradeSlot holds the flow and reaches its data through methods such as
 * table, Level and Raise, which TStatUpgradeSlot defines again for the transcendent data. slotIdx
 * picks both the table row and the saved level. Init redraws the row through GetData and SetBtn.
 * Upgrade pays, raises the level and then sends an event on which the listening slots redraw.
 */
#include "growth/StatUpgradeSlot.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/DebugUtil.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GameMath.h"
#include "foundation/GoodsManager.h"
#include "foundation/ImageSoManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthCost.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/GrowthStats.h"
#include "growth/UpgradeButtonLook.h"
#include "growth/UpgradeManager.h"
#include "rewards/MissionPointerUtil.h"
#include "ui/LocalizationUtil.h"

using GrowthSlotUtil::Goods;
using GrowthSlotUtil::Held;
using GrowthSlotUtil::LocalText;

const int StatUpgradeSlot::Disabled = engine::Animator::StringToHash("Disabled");
const int StatUpgradeSlot::Pressed = engine::Animator::StringToHash("Pressed");

// ---- the hold button

void UpgradeHoldButton::OnPointerEvent(const engine::UiPointerEvent& e) {
  engine::Button::OnPointerEvent(e);
  // Other pointer buttons still reach the base class but start no hold.
  if (e.button != 0) return;
  if (e.type == engine::PointerEventType::Down) onPress.Invoke();
  else if (e.type == engine::PointerEventType::Up) onRelease.Invoke();
}

// ---- set-up

void StatUpgradeSlot::Awake() {}

const Entity_Growth::Param* StatUpgradeSlot::table() const {
  const TableManager* tables = TableManager::Instance();
  // The first argument picks the set of rows: 0 here, 1 in TStatUpgradeSlot.
  return tables && tables->entityGrowth ? tables->entityGrowth->TryRow(0, slotIdx) : nullptr;
}

int StatUpgradeSlot::Level() const {
  const GrowthData* data = Data();
  // -1 means there is no data, and callers test for it before they use the level.
  return data ? data->Lv : -1;
}

bool StatUpgradeSlot::IsBuyable() const {
  const GrowthData* data = Data();
  return data && data->IsOpen();
}

// The result tells Upgrade whether the stats are already up to date; on true it skips its own
// recompute.
bool StatUpgradeSlot::Raise(int steps) {
  GrowthData* data = Data();
  return data && data->SetLv(data->Lv + steps);
}

void StatUpgradeSlot::AtMaximum() { GrowthStats::Recompute(); }

const SpriteList* StatUpgradeSlot::Portraits() const { return GrowthSlotUtil::Images(&ImageSO::upgradeSprs); }

// The level-scaled value times per, with "%" for a percentage stat.
std::string StatUpgradeSlot::ValueText(const Entity_Growth::Param& row, int lv, int decimals) const {
  // With per at 100 a fraction turns into a percentage: 0.025 becomes 2.5, followed by "%".
  const BigDouble v = BigDouble(GameMath::GetLevelScaledValue(row.startValue, row.levelUpValue, lv)) * BigDouble(row.per);
  // A negative count picks the default format; 0 or more asks for that many decimals, as the loop
  // in GetData does.
  const std::string number =
      decimals >= 0 ? FormatHelper::Format(v, decimals, false) : FormatHelper::Format(v, 3, row.per != 100);
  return number + (row.per == 100 ? "%" : "");
}

// Gives null without the manager or for an index outside the list. The pointer leads into the
// vector, so it should not be kept across a change of the vector's size.
GrowthData* StatUpgradeSlot::Data() const {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || slotIdx < 0 || static_cast<size_t>(slotIdx) >= upgrades->growthDatas.size()) return nullptr;
  return &upgrades->growthDatas[static_cast<size_t>(slotIdx)];
}

void StatUpgradeSlot::OnEnable() {
  if (engine::Button* lock = lockBtn.get()) lock->onClick.AddListener([this] { LockOpen(); });
  // The callbacks in order: press, release, a full redraw, and a refresh of the price button
  // alone.
  _listeners.Subscribe(
      this, thisBtn.get(), [this] { OnPointerDown(); }, [this] { OnPointerUp(); }, [this] { Init(); },
      [this] { SetBtn(); });
  Init();
}

void StatUpgradeSlot::OnDisable() {
  // Removes all listeners of the lock button, including any added by other code.
  if (engine::Button* lock = lockBtn.get()) lock->onClick.RemoveAllListeners();
  _listeners.Unsubscribe(thisBtn.get());
  if (_tweenUpgradeFx && _tweenUpgradeFx->IsActive()) _tweenUpgradeFx->Kill();
  _tweenUpgradeFx.reset();
  // A slot disabled in the middle of a hold may get no release, so the flag is cleared and the
  // routine stopped here. Otherwise the hold could outlast the slot being shown.
  _isClick = false;
  StopCoroutine("IeUpgrade");
}

// ---- the texts

void StatUpgradeSlot::Init() {
  GrowthSlotUtil::ShowPortrait(portImg.get(), Portraits(), slotIdx);
  GetData();
  if (const int lv = Level(); lv >= 0 && lvTmp) lvTmp->SetText(FormatHelper::FormatLevel(lv));
  SetBtn();
}

void StatUpgradeSlot::GetData() {
  LockCheck();
  GrowthStats::Recompute();
  const Entity_Growth::Param* row = table();
  const int lv = Level();
  if (!row || lv < 0) return;
  if (descTitleTmp) {
    descTitleTmp->SetText(LocalText(row->nameKey));
    GrowthSlotUtil::FitToBox(descTitleTmp.get(), kTitleSize, kSmallestSize);
  }
  if (!descTmp) return;
  std::string text = ValueText(*row, lv);
  if (lv != row->maxLevel) {
    // As many decimals as it takes for the next level to read differently from this one.
    std::string next = ValueText(*row, lv + 1);
    // Both texts are made again with the same number of decimals. For 0.0012 and 0.0014, one to
    // three decimals read alike and four tell them apart. At kMaxDecimals the loop ends even if
    // the texts are still equal.
    for (int decimals = 1; next == text && decimals <= kMaxDecimals; ++decimals) {
      text = ValueText(*row, lv, decimals);
      next = ValueText(*row, lv + 1, decimals);
    }
    // The colour tag stays open because nothing follows the next value.
    text += "▶ <color=green>" + next;
  }
  descTmp->SetText(std::move(text));
  GrowthSlotUtil::FitToBox(descTmp.get(), kValueSize, kSmallestSize);
}

bool StatUpgradeSlot::LimitCheck() {
  const Entity_Growth::Param* row = table();
  const int lv = Level();
  // True also promises a row and a valid level, which is why SetBtn and Upgrade use table()
  // without a null check afterwards. A missing row or missing data counts as completed.
  if (row && lv >= 0 && lv < row->maxLevel) return true;
  if (nextTmp) nextTmp->SetText(LocalText("Completed"));
  return false;
}

std::array<BigDouble, 3> StatUpgradeSlot::NextPay() const {
  const Entity_Growth::Param* row = table();
  const int lv = Level();
  if (!row || lv < 0) return {};
  return GrowthNextPay(*row, lv);
}

BigDouble StatUpgradeSlot::GeometricSum(const BigDouble& first, const BigDouble& ratio, int terms) {
  return GrowthCost::GeometricSum(first, ratio, terms);
}

// The one sum the step choice needs, equal to its entry of NextPay.
BigDouble StatUpgradeSlot::ChosenCost() const {
  // Refuses a step choice other than A, B or C before any price is worked out.
  switch (Dev::upgradeValueType) {
    case Dev::UpgradeValueType::A:
    case Dev::UpgradeValueType::B:
    case Dev::UpgradeValueType::C: break;
    default: throw std::invalid_argument("upgradeValueType");
  }
  const Entity_Growth::Param* row = table();
  const int lv = Level();
  if (!row || lv < 0) return BigDouble::Zero();
  const BigDouble first = GrowthCost::FirstStep(row->levelUpCost, row->levelUpCostIncreaseFactor, lv);
  // Upgrade passes the same arguments to StepsLeft when it raises the level, so the levels paid
  // for are the levels gained. Change both together.
  const int steps = GrowthCost::StepsLeft(lv, row->maxLevel, GrowthCost::DesiredSteps(Dev::upgradeValueType));
  // The price of each step is the one before times the factor. A first step of 100 with factor 2
  // over 3 steps costs 100 + 200 + 400 = 700.
  return GrowthCost::GeometricSum(first, BigDouble(row->levelUpCostIncreaseFactor), steps);
}

void StatUpgradeSlot::SetBtn() {
  if (!LimitCheck()) {
    // LimitCheck has already written the completed text, so only the button is left to switch off.
    if (thisBtn) thisBtn->SetInteractable(false);
    return;
  }
  const Entity_Growth::Param* row = table();
  const auto currency = static_cast<Dev::RewardType>(row->levelUpCostCurrencyType);
  const BigDouble cost = ChosenCost();
  const bool affordable = Held(currency) - cost >= BigDouble::Zero();
  // An affordable button shows its normal state again, as the button's own transition would.
  UpgradeButtonLook::Fire(thisAnimator.get(), affordable ? UpgradeButtonLook::Normal : Disabled);
  if (thisBtn) thisBtn->SetInteractable(affordable);
  if (nextTmp)
    nextTmp->SetText("<sprite name=" + EnumToString(currency) + ">x" + FormatHelper::Format(cost.Floor(), 2, true));
}

void StatUpgradeSlot::LockCheck() {
  const Entity_Growth::Param* row = table();
  GrowthData* data = Data();
  engine::GameObject* lock = lockGo.get();
  const auto condition = row ? static_cast<Dev::EStatType>(row->openConditionStatType) : Dev::EStatType::None;
  // No condition means the row is never locked, so the cover is hidden. Missing data ends the same
  // way.
  if (!row || !data || condition == Dev::EStatType::None) {
    if (lock) lock->SetActive(false);
    return;
  }
  // Runs before IsOpen is read, so the cover follows the state it leaves behind.
  data->InitLock();
  if (lock) lock->SetActive(!data->IsOpen());
  if (lockTitleTmp && row) {
    lockTitleTmp->SetText(LocalText(row->nameKey));
    GrowthSlotUtil::FitToBox(lockTitleTmp.get(), kTitleSize - 2, kSmallestSize);
  }
  if (!lockDescTmp) return;
  // Not null at this point: a row was found above, and table() finds one only through this manager
  // and its entityGrowth.
  const TableManager* tables = TableManager::Instance();
  // The condition's stat type also serves as a row index in the same table, which gives the stat's
  // name. Without such a row the enum's name is used as the text key.
  const auto* conditionRow = tables->entityGrowth->TryRow(0, static_cast<int>(condition));
  // Two lines in the locked row: what opens it, then the quick open's price.
  std::string text = LocalizationUtil::GetUnlockDescription(
      "<color=green>" + LocalText(conditionRow ? conditionRow->nameKey : EnumToString(condition)) + "</color>",
      row->openConditionValue);
  // Line breaks in the description become spaces, so the only break left is the one before the
  // price.
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (!data->IsOpen())
    text += "\n<sprite name=" + EnumToString(static_cast<Dev::RewardType>(row->quickOpenCurrencyType)) + "> x" +
            std::to_string(row->quickOpenGemCost);
  lockDescTmp->SetText(std::move(text));
  GrowthSlotUtil::FitToBox(lockDescTmp.get(), kLockTextSize, kSmallestSize);
}

// ---- buying

void StatUpgradeSlot::LockOpen() {
  const Entity_Growth::Param* row = table();
  GrowthData* data = Data();
  if (!row || !data) return;
  GoodsData* gems = Goods(static_cast<Dev::RewardType>(row->quickOpenCurrencyType));
  if (!gems || gems->Value() < BigDouble(row->quickOpenGemCost)) {
    DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
    return;
  }
  // The payment comes first, then the lock opens, and Init redraws this row. No slot event is sent
  // from here.
  gems->SetValue(gems->Value() - BigDouble(row->quickOpenGemCost));
  data->LockOpen();
  data->InitLock();
  Init();
}

void StatUpgradeSlot::Upgrade() {
  EventManager* bus = EventManager::Instance();
  if (!LimitCheck()) return AtMaximum();
  const Entity_Growth::Param* row = table();
  GoodsData* wallet = Goods(static_cast<Dev::RewardType>(row->levelUpCostCurrencyType));
  const BigDouble cost = ChosenCost();
  bool statsFresh = false;
  // A failed test skips only the purchase; the recompute, the broadcast and the pointer call below
  // still run.
  if (IsBuyable() && wallet && wallet->Value() >= cost) {
    UpgradeButtonLook::Fire(thisAnimator.get(), Pressed);
    // The test above used the full cost while the payment drops the fraction, so the balance
    // cannot fall below zero. A cost of 105.7 needs at least 105.7 and takes 105.
    wallet->SetValue(wallet->Value() - cost.Floor());
    statsFresh = Raise(GrowthCost::StepsLeft(Level(), row->maxLevel, GrowthCost::DesiredSteps(Dev::upgradeValueType)));
    UpgradeFx();
    if (bus) {
      bus->event_repeatEvent.Invoke(slotIdx);
      bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestGrowthUpgrade_Count);
    }
  }
  // The broadcast refreshes every enabled slot, this one included, and one stat recompute serves them
  // all; a slot that is not listening refreshes itself.
  if (!statsFresh) GrowthStats::Recompute();
  {
    // The braces limit how long the shared pass lives: it covers the redraws and ends before the
    // pointer call.
    GrowthStats::SharedPass shared;
    if (bus && _listeners.IsListening()) bus->event_SlotUpgradeEvent.Invoke();
    else {
      Init();
      if (bus) bus->event_SlotUpgradeEvent.Invoke();
    }
  }
  MissionPointerUtil::PointerPooling.Invoke();
}

void StatUpgradeSlot::UpgradeFx() { FxUtility::PlayUpgradeFx(upgradePs.get(), _tweenUpgradeFx, false, 0.3f); }

// ---- hold to repeat

void StatUpgradeSlot::OnPointerDown() { GrowthSlotUtil::PressHold(*this, _isClick, IeUpgrade()); }

void StatUpgradeSlot::OnPointerUp() { GrowthSlotUtil::ReleaseHold(*this, _isClick); }

engine::Routine StatUpgradeSlot::IeUpgrade() {
  // The callback holds this slot, so the routine must not outlive it; OnDisable stops it.
  auto repeat = GrowthSlotUtil::IeRepeatWhileHeld(_isClick, [this] { Upgrade(); });
  co_await repeat;
}

// ---- the transcendent row

TranscendentGrowthData* TStatUpgradeSlot::TData() const {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  // The same index rule as Data(), checked against the transcendent list.
  if (!upgrades || slotIdx < 0 || static_cast<size_t>(slotIdx) >= upgrades->transcendentGrowthDatas.size()) return nullptr;
  return &upgrades->transcendentGrowthDatas[static_cast<size_t>(slotIdx)];
}

const Entity_Growth::Param* TStatUpgradeSlot::table() const {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityGrowth ? tables->entityGrowth->TryRow(1, slotIdx) : nullptr;
}

void TStatUpgradeSlot::LockCheck() {
  // Transcendent rows have no lock, so the cover is always hidden, and IsBuyable asks only whether
  // the data exists.
  if (engine::GameObject* lock = lockGo.get()) lock->SetActive(false);
}

int TStatUpgradeSlot::Level() const {
  const TranscendentGrowthData* data = TData();
  return data ? data->Lv : -1;
}

bool TStatUpgradeSlot::IsBuyable() const { return TData() != nullptr; }

bool TStatUpgradeSlot::Raise(int steps) {
  if (TranscendentGrowthData* data = TData()) data->SetLv(data->Lv + steps);
  // False even after a raise, so that Upgrade recomputes the stats itself once the level has
  // changed.
  return false;
}

void TStatUpgradeSlot::AtMaximum() {
  // Ends the hold at the last level, so Upgrade is not repeated while the button stays down.
  _isClick = false;
  Init();
}

const SpriteList* TStatUpgradeSlot::Portraits() const { return GrowthSlotUtil::Images(&ImageSO::t_upgradeSprs); }

// (startValue + lv x levelUpValue) x per, with "%" for a percentage bonus.
std::string TStatUpgradeSlot::ValueText(const Entity_Growth::Param& row, int lv, int decimals) const {
  // A start of 0.1 with 0.05 per level gives 0.2 at level 2; with per at 100 that reads as 20
  // percent.
  const BigDouble v = BigDouble(GameMath::GetLevelScaledNormalValue(row.startValue, row.levelUpValue, lv)) * BigDouble(row.per);
  return FormatHelper::Format(v, decimals >= 0 ? decimals : 3, false) + (row.per == 100 ? "%" : "");
}
