#include "growth/StatUpgradeSlot.h"

#include <algorithm>
#include <stdexcept>

#include "combat/StatData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/Admin.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GameMath.h"
#include "foundation/GoodsManager.h"
#include "foundation/ImageSoManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthCost.h"
#include "growth/UpgradeManager.h"
#include "rewards/MissionPointerUtil.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"

namespace {
std::string LocalText(std::string_view key) {
  const auto manager = LocalizationManager::Current();
  return manager ? manager->GetLocalizedString(key) : std::string(key);
}
GoodsData* Goods(Dev::RewardType type) {
  GoodsManager* goods = GoodsManager::Instance();
  const auto i = static_cast<size_t>(type);
  return goods && i < goods->goodsDatas.size() ? &goods->goodsDatas[i] : nullptr;
}
BigDouble Held(Dev::RewardType type) {
  const GoodsManager* goods = GoodsManager::Instance();
  return goods ? goods->GetGoodsValue(type) : BigDouble::Zero();
}
// The shown value at a level: the level-scaled value times per, with "%" for a percentage stat.
std::string ValueText(const Entity_Growth::Param& row, int lv) {
  const BigDouble v = BigDouble(GameMath::GetLevelScaledValue(row.startValue, row.levelUpValue, lv)) * BigDouble(row.per);
  return FormatHelper::Format(v, 3, row.per != 100) + (row.per == 100 ? "%" : "");
}
}  // namespace

// ---- the hold button

void UpgradeHoldButton::OnPointerEvent(const engine::UiPointerEvent& e) {
  engine::Button::OnPointerEvent(e);
  if (e.button != 0) return;
  if (e.type == engine::PointerEventType::Down) onPress.Invoke();
  else if (e.type == engine::PointerEventType::Up) onRelease.Invoke();
}

// ---- set-up

void StatUpgradeSlot::Awake() {}

const Entity_Growth::Param* StatUpgradeSlot::table() const {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityGrowth ? tables->entityGrowth->TryRow(0, slotIdx) : nullptr;
}

GrowthData* StatUpgradeSlot::Data() const {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || slotIdx < 0 || static_cast<size_t>(slotIdx) >= upgrades->growthDatas.size()) return nullptr;
  return &upgrades->growthDatas[static_cast<size_t>(slotIdx)];
}

void StatUpgradeSlot::OnEnable() {
  if (engine::Button* lock = lockBtn.get()) lock->onClick.AddListener([this] { LockOpen(); });
  if (UpgradeHoldButton* button = thisBtn.get()) {
    button->onPress.AddListener([this] { OnPointerDown(); });
    button->onRelease.AddListener([this] { OnPointerUp(); });
  }
  if (EventManager* bus = EventManager::Instance()) {
    if (!_slotUpgrade) _slotUpgrade = bus->event_SlotUpgradeEvent.AddListener(this, [this] { Init(); });
    if (!_goodsUpdate) _goodsUpdate = bus->event_GoodsUpdateEvent.AddListener(this, [this] { Init(); });
    if (!_valueChanger) _valueChanger = bus->UpgradeValueChangerEvent.AddListener(this, [this] { SetBtn(); });
  }
  Init();
}

void StatUpgradeSlot::OnDisable() {
  if (engine::Button* lock = lockBtn.get()) lock->onClick.RemoveAllListeners();
  if (UpgradeHoldButton* button = thisBtn.get()) {
    button->onPress.RemoveAllListeners();
    button->onRelease.RemoveAllListeners();
  }
  if (EventManager* bus = engine::FindObjectOfType<EventManager>()) {  // none is made while the scenes close
    if (_slotUpgrade) bus->event_SlotUpgradeEvent.RemoveListener(_slotUpgrade);
    if (_goodsUpdate) bus->event_GoodsUpdateEvent.RemoveListener(_goodsUpdate);
    if (_valueChanger) bus->UpgradeValueChangerEvent.RemoveListener(_valueChanger);
  }
  _slotUpgrade = _goodsUpdate = _valueChanger = {};
  _isClick = false;
  StopCoroutine("IeUpgrade");
}

// ---- the texts

void StatUpgradeSlot::Init() {
  const Admin* admin = Admin::Instance();
  if (engine::Image* portrait = portImg.get(); portrait && admin && admin->imageSoManager) {
    const SpriteList& sprites = admin->imageSoManager->upgradeSprs;
    if (static_cast<size_t>(slotIdx) < sprites.size() && sprites[static_cast<size_t>(slotIdx)])
      portrait->SetSprite(sprites[static_cast<size_t>(slotIdx)]->name);
  }
  GetData();
  if (const GrowthData* data = Data(); data && lvTmp) lvTmp->SetText(FormatHelper::FormatLevel(data->Lv));
  SetBtn();
}

void StatUpgradeSlot::GetData() {
  LockCheck();
  if (DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath)) holder->StatData.Init();
  const Entity_Growth::Param* row = table();
  const GrowthData* data = Data();
  if (!row || !data) return;
  if (descTitleTmp) descTitleTmp->SetText(LocalText(row->nameKey));
  if (!descTmp) return;
  std::string text = ValueText(*row, data->Lv);
  if (data->Lv != row->maxLevel) text += "▶ <color=green>" + ValueText(*row, data->Lv + 1);
  descTmp->SetText(std::move(text));
}

bool StatUpgradeSlot::LimitCheck() {
  const Entity_Growth::Param* row = table();
  const GrowthData* data = Data();
  if (row && data && data->Lv < row->maxLevel) return true;
  if (nextTmp) nextTmp->SetText(LocalText("Completed"));
  return false;
}

std::array<BigDouble, 3> StatUpgradeSlot::NextPay() const {
  const Entity_Growth::Param* row = table();
  const GrowthData* data = Data();
  if (!row || !data) return {};
  return GrowthNextPay(*row, data->Lv);
}

BigDouble StatUpgradeSlot::GeometricSum(const BigDouble& first, const BigDouble& ratio, int terms) {
  return GrowthCost::GeometricSum(first, ratio, terms);
}

BigDouble StatUpgradeSlot::ChosenCost() const {
  const auto pay = NextPay();
  switch (Dev::upgradeValueType) {
    case Dev::UpgradeValueType::A: return pay[0];
    case Dev::UpgradeValueType::B: return pay[1];
    case Dev::UpgradeValueType::C: return pay[2];
  }
  throw std::invalid_argument("upgradeValueType");
}

void StatUpgradeSlot::SetBtn() {
  if (!LimitCheck()) {
    if (thisBtn) thisBtn->SetInteractable(false);
    return;
  }
  const Entity_Growth::Param* row = table();
  const auto currency = static_cast<Dev::RewardType>(row->levelUpCostCurrencyType);
  const BigDouble cost = ChosenCost();
  const bool affordable = Held(currency) - cost >= BigDouble::Zero();
  if (thisBtn) thisBtn->SetInteractable(affordable);
  if (nextTmp)
    nextTmp->SetText("<sprite name=" + EnumToString(currency) + ">x" + FormatHelper::Format(cost.Floor(), 2, true));
}

void StatUpgradeSlot::LockCheck() {
  const Entity_Growth::Param* row = table();
  GrowthData* data = Data();
  engine::GameObject* lock = lockGo.get();
  const auto condition = row ? static_cast<Dev::EStatType>(row->openConditionStatType) : Dev::EStatType::None;
  if (!row || !data || condition == Dev::EStatType::None) {
    if (lock) lock->SetActive(false);
    return;
  }
  data->InitLock();
  if (lock) lock->SetActive(!data->IsOpen());
  if (!lockDescTmp) return;
  const TableManager* tables = TableManager::Instance();
  const auto* conditionRow = tables->entityGrowth->TryRow(0, static_cast<int>(condition));
  std::string text = LocalizationUtil::GetUnlockDescription(
      "<color=green>" + LocalText(conditionRow ? conditionRow->nameKey : EnumToString(condition)) + "</color>",
      row->openConditionValue);
  if (!data->IsOpen())
    text += "\n<sprite name=" + EnumToString(static_cast<Dev::RewardType>(row->quickOpenCurrencyType)) + "> x" +
            std::to_string(row->quickOpenGemCost);
  lockDescTmp->SetText(std::move(text));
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
  gems->SetValue(gems->Value() - BigDouble(row->quickOpenGemCost));
  data->LockOpen();
  data->InitLock();
  Init();
}

void StatUpgradeSlot::Upgrade() {
  EventManager* bus = EventManager::Instance();
  if (!LimitCheck()) {
    if (DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath)) holder->StatData.Init();
    return;
  }
  const Entity_Growth::Param* row = table();
  GrowthData* data = Data();
  GoodsData* wallet = Goods(static_cast<Dev::RewardType>(row->levelUpCostCurrencyType));
  const BigDouble cost = ChosenCost();
  if (data && data->IsOpen() && wallet && wallet->Value() >= cost) {
    wallet->SetValue(wallet->Value() - cost.Floor());
    const int steps = GrowthCost::StepsLeft(data->Lv, row->maxLevel, GrowthCost::DesiredSteps(Dev::upgradeValueType));
    data->SetLv(data->Lv + steps);
    Init();
    if (bus) {
      bus->event_repeatEvent.Invoke(slotIdx);
      bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestGrowthUpgrade_Count);
    }
  }
  if (bus) bus->event_SlotUpgradeEvent.Invoke();
  MissionPointerUtil::PointerPooling.Invoke();
}

// ---- hold to repeat

void StatUpgradeSlot::OnPointerDown() {
  _isClick = true;
  StopCoroutine("IeUpgrade");
  StartCoroutine(IeUpgrade(), "IeUpgrade");
}

void StatUpgradeSlot::OnPointerUp() {
  _isClick = false;
  StopCoroutine("IeUpgrade");
}

engine::Routine StatUpgradeSlot::IeUpgrade() {
  Upgrade();
  float interval = kFirstRepeat, elapsed = 0;
  while (_isClick) {
    co_await engine::WaitForNextFrame{};
    elapsed += engine::Time::deltaTime();
    if (elapsed < interval) continue;
    Upgrade();
    elapsed = 0;
    interval = std::max(interval - kRepeatSooner, kFastestRepeat);
    co_await engine::WaitForNextFrame{};  // the frame after a repeat is not counted
  }
}
