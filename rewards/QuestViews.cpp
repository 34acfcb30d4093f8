#include "rewards/QuestViews.h"

// Sections: the slots, the screens, building them

#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "rewards/AchManager.h"
#include "rewards/DailyQuestManager.h"
#include "rewards/PoolReturn.h"
#include "ui/UiBuilder.h"

// ---- the slots

void QuestSlot::OnEnable() {
  if (getBtn && clickId_ == 0) clickId_ = getBtn->onClick.AddListener([this] { Claim(); });
  Listen(true);
  Refresh();
}

void QuestSlot::OnDisable() {
  if (getBtn && clickId_ != 0) getBtn->onClick.RemoveListener(clickId_);
  clickId_ = 0;
  Listen(false);
}

void QuestSlot::Refresh() {
  const CountedReward* data = Data();
  if (!data) return;
  if (descTmp) descTmp->SetText(Desc(*data));
  if (countTmp) countTmp->SetText(engine::Format("{0}/{1}", data->count, data->Target()));
  if (sliderImg) sliderImg->SetFillAmount(data->Fill());
  const bool hasReward = !data->table.achReward.empty();
  if (rewardImg && hasReward) rewardImg->SetSprite(EnumToString(static_cast<Dev::RewardType>(data->table.achReward[0].type)));
  if (rewardTmp) rewardTmp->SetText("x" + std::to_string(hasReward ? data->table.achReward[0].count : 0));
  if (getBtn) getBtn->gameObject()->SetActive(data->IsClaimable());
  if (finishGo) finishGo->SetActive(data->IsClaimable());
}

std::string QuestSlot::Desc(const CountedReward& data) const {
  return engine::Format(data.table.achievementDesc, data.Target());
}

std::string slot_achievement::Desc(const CountedReward& data) const { return data.table.Kname(); }

CountedReward* Slot_DailyQuest::Data() const {
  const DailyQuestManager* quests = DailyQuestManager::Instance();
  return quests ? quests->Find(dailyQuestType) : nullptr;
}

void Slot_DailyQuest::Refresh() {
  QuestSlot::Refresh();
  const auto* quest = static_cast<const DailyQuestData*>(Data());
  if (dailyLock) dailyLock->SetActive(quest && quest->IsRewardedToday());
}

void Slot_DailyQuest::Claim() {
  if (auto* quest = static_cast<DailyQuestData*>(Data())) quest->GetReward();
  Refresh();
}

void Slot_DailyQuest::Listen(bool on) {
  EventManager* bus = EventManager::Instance();
  DailyQuestManager* quests = DailyQuestManager::Instance();
  if (bus) bus->DailyQuestEvent.RemoveListener(quest_);
  if (quests) quests->DailyQuestReset.RemoveListener(reset_);
  quest_ = reset_ = {};
  if (!on) return;
  if (bus)
    quest_ = bus->DailyQuestEvent.AddListener(this, [this](Dev::DailyQuestType t) {
      if (t == dailyQuestType) Refresh();
    });
  if (quests) reset_ = quests->DailyQuestReset.AddListener(this, [this] { Refresh(); });
}

CountedReward* slot_achievement::Data() const {
  const AchManager* achievements = AchManager::Instance();
  return achievements ? achievements->Find(achievementType) : nullptr;
}

void slot_achievement::Claim() {
  if (auto* ach = static_cast<AchData*>(Data())) ach->GetReward();
  Refresh();
}

void slot_achievement::Listen(bool on) {
  EventManager* bus = EventManager::Instance();
  if (bus) bus->AchCheckEvent.RemoveListener(check_);
  check_ = {};
  if (on && bus)
    check_ = bus->AchCheckEvent.AddListener(this, [this](Dev::AchievementType t) {
      if (t == achievementType) Refresh();
    });
}

// ---- the screens

void QuestListPopup::Awake() {
  if (closeBtn && closeBtn->onClick.listenerCount() == 0)
    closeBtn->onClick.AddListener([this] { ReturnToPool(*this, pooling.get()); });
}

void QuestListPopup::OnEnable() {
  if (getAllRewardsBtn && claimAllId_ == 0) claimAllId_ = getAllRewardsBtn->onClick.AddListener([this] { GetAllRewards(); });
  RefreshSlots();
}

void QuestListPopup::OnDisable() {
  if (getAllRewardsBtn && claimAllId_ != 0) getAllRewardsBtn->onClick.RemoveListener(claimAllId_);
  claimAllId_ = 0;
}

void QuestListPopup::RefreshSlots() {
  for (const auto& slot : slots)
    if (slot) slot->Refresh();
}

void Popup_full_DailyQuest::GetAllRewards() {
  if (DailyQuestManager* quests = DailyQuestManager::Instance()) quests->GetAllRewards();
  RefreshSlots();
}

void popup_full_achievementMain::OnEnable() {
  QuestListPopup::OnEnable();
  if (engine::PlayerPrefs::HasStore()) MissionUtil::IncreaseMissionCount(Dev::MissionType::Achivement, 1);
}

void popup_full_achievementMain::GetAllRewards() {
  if (AchManager* achievements = AchManager::Instance()) achievements->GetAllRewards();
  RefreshSlots();
}

// ---- building them

namespace {
using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

constexpr Color kSheet{0.1f, 0.11f, 0.17f, 0.97f};
constexpr Color kSlot{0.2f, 0.26f, 0.4f, 1};
constexpr Color kClaim{0.85f, 0.6f, 0.1f, 1};

// One slot: the description and count on the left, the fill under them, the reward and the claim on the right.
template <class Slot>
Slot* BuildSlot(RectTransform* parent, int index) {
  RectTransform* rect = UiBuilder::Place("Slot_" + std::to_string(index), parent, AnchorPreset::TopLeft,
                                         PivotPreset::TopLeft, {700, 112}, {0, 0});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // its fields are set before it first wakes
  UiBuilder::Panel(rect, kSlot);
  auto* slot = go.AddComponent<Slot>();
  RectTransform* desc = UiBuilder::Place("descTmp", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {400, 56}, {12, -4});
  slot->descTmp = UiBuilder::Label(desc, "", 30, engine::TextAlign::Left, 2);
  RectTransform* count = UiBuilder::Place("countTmp", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {120, 56}, {412, -4});
  slot->countTmp = UiBuilder::Label(count, "", 28, engine::TextAlign::Right, 2);
  RectTransform* bar = UiBuilder::Place("slider", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {520, 26}, {12, 14});
  UiBuilder::Panel(bar, Color{0.12f, 0.12f, 0.16f, 1})->SetRaycastTarget(false);
  RectTransform* fill = UiBuilder::Place("sliderImg", bar, AnchorPreset::StretchAll, PivotPreset::MiddleLeft, {0, 0}, {0, 0});
  engine::Image* fillImg = UiBuilder::Panel(fill, Color{0.35f, 0.8f, 0.35f, 1});
  fillImg->SetRaycastTarget(false);
  fillImg->SetType(engine::ImageType::Filled);
  fillImg->SetFillMethod(engine::FillMethod::Horizontal);
  slot->sliderImg = fillImg;
  RectTransform* icon = UiBuilder::Place("rewardImg", rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {60, 60}, {-96, 14});
  slot->rewardImg = UiBuilder::Panel(icon, Color::white());
  slot->rewardImg->SetRaycastTarget(false);
  RectTransform* amount = UiBuilder::Place("rewardTmp", rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {150, 40}, {-10, -34});
  slot->rewardTmp = UiBuilder::Label(amount, "", 26, engine::TextAlign::Center, 0);
  RectTransform* finish = UiBuilder::Place("finishGo", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(finish, Color{1, 0.85f, 0.3f, 0.18f})->SetRaycastTarget(false);
  slot->finishGo = finish->gameObject();
  slot->getBtn = UiBuilder::Button(rect, "getBtn", "", AnchorPreset::MiddleRight, {150, 96}, {-85, 0}, kClaim, 0.3f);
  UiBuilder::Caption(&slot->getBtn->transform(), "받기", "Claim", 30)->SetBold(true);
  return slot;
}

// A screen's sheet: the title, a two-column grid of slots, claim-all and close.
template <class Popup>
Popup* BuildSheet(engine::GameObject& go, const char* ko, const char* en) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1500, 980});
  UiBuilder::Panel(&rect, kSheet);
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, ko, en, 48)->SetBold(true);
  auto* popup = go.AddComponent<Popup>();
  RectTransform* list = UiBuilder::Place("Content", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1420, 720}, {0, -105});
  auto* grid = list->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {700, 112};
  grid->spacing = {20, 10};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  popup->getAllRewardsBtn = UiBuilder::Button(&rect, "getAllRewardsBtn", "", AnchorPreset::BottonCenter, {480, 110}, {0, 72},
                                              Color{0.22f, 0.38f, 0.72f, 1}, 0.4f);
  UiBuilder::Caption(&popup->getAllRewardsBtn->transform(), "모두 받기", "Claim all", 44)->SetBold(true);
  popup->closeBtn = UiBuilder::Button(&rect, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-54, -52},
                                      Color{0.7f, 0.2f, 0.2f, 1}, 0.5f);
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  popup->pooling = pooling;
  return popup;
}

// The slots of a screen, one per kind of its enumeration, laid out by the grid.
template <class Slot, class Kind>
void AddSlots(QuestListPopup& popup, Kind Slot::*kind) {
  auto* list = static_cast<RectTransform*>(popup.transform().Find("Content"));
  for (int i = 0; i < EnumCount<Kind>(); ++i) {
    Slot* slot = BuildSlot<Slot>(list, i);
    slot->*kind = static_cast<Kind>(i);
    popup.slots.push_back(slot);
    slot->gameObject()->SetActive(true);
  }
}

void BuildDailyQuests(engine::GameObject& go) {
  auto* popup = BuildSheet<Popup_full_DailyQuest>(go, "일일 퀘스트", "Daily quests");
  AddSlots(*popup, &Slot_DailyQuest::dailyQuestType);
  for (const auto& slot : popup->slots) {
    auto* daily = static_cast<Slot_DailyQuest*>(slot.get());
    RectTransform* cover = UiBuilder::Place("dailyLock", &daily->transform(), AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                            {0, 0}, {0, 0});
    UiBuilder::Panel(cover, Color{0, 0, 0, 0.6f});
    UiBuilder::Localize(UiBuilder::Label(cover, "", 36), "Completed");
    daily->dailyLock = cover->gameObject();
    daily->Refresh();
  }
}

void BuildAchievements(engine::GameObject& go) {
  auto* popup = BuildSheet<popup_full_achievementMain>(go, "업적", "Achievements");
  AddSlots(*popup, &slot_achievement::achievementType);
}
}  // namespace

void RegisterQuestViews() {
  PoolSoManager::RegisterUiTemplate(Popup_full_DailyQuest::kTemplate, BuildDailyQuests);
  PoolSoManager::RegisterUiTemplate(popup_full_achievementMain::kTemplate, BuildAchievements);
}
