/*
 * Fills quest and achievement slots from the counted reward that a manager finds for the slot's
 * type, and routes claims back to that data. QuestSlot drives the cycle: enabling hooks up the
 * language, the button and the count event, which all lead to the virtual Refresh, and disabling
 * lets the button and the event go. Subclasses supply Data, Claim and Listen. On the list screens
 * claim-all goes to the manager first and the slots redraw after it, so they show the state after
 * the claim.
 */
#include "rewards/QuestViews.h"

// Sections: the slots, the screens

#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableLanguage.h"
#include "rewards/AchManager.h"
#include "rewards/DailyQuestManager.h"
#include "rewards/PoolReturn.h"
#include "ui/LocalizationManager.h"

// ---- the slots

void QuestSlot::OnEnable() {
  LocalizationManager::Follow(this, heardTexts_, [this] { Refresh(); });
  // An id of 0 means no listener, so enabling twice in a row still leaves one; a second would
  // claim twice per tap.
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
  // Looked up anew on each refresh, since the slot keeps no pointer; null when the manager does
  // not exist.
  const CountedReward* data = Data();
  if (!data) return;
  if (descTmp) descTmp->SetText(Desc(*data));
  // A count of 3 towards a target of 10 reads "3/10".
  if (countTmp) countTmp->SetText(engine::Format("{0}/{1}", data->count, data->Target()));
  if (sliderImg) sliderImg->SetFillAmount(data->Fill());
  // Only the row's first reward is shown; a row with none keeps the previous icon and reads "x0".
  const bool hasReward = !data->table.achReward.empty();
  if (rewardImg && hasReward) rewardImg->SetSprite(EnumToString(static_cast<Dev::RewardType>(data->table.achReward[0].type)));
  if (rewardTmp) rewardTmp->SetText("x" + std::to_string(hasReward ? data->table.achReward[0].count : 0));
  if (getBtn) getBtn->gameObject()->SetActive(data->IsClaimable());
  if (finishGo) finishGo->SetActive(data->IsClaimable());
}

std::string QuestSlot::Desc(const CountedReward& data) const {
  return engine::Format(TableLanguage::Pick(data.table.achievementDesc, data.table.achievementDescEn), data.Target());
}

std::string slot_achievement::Desc(const CountedReward& data) const { return data.table.Kname(); }

CountedReward* Slot_DailyQuest::Data() const {
  const DailyQuestManager* quests = DailyQuestManager::Instance();
  return quests ? quests->Find(dailyQuestType) : nullptr;
}

void Slot_DailyQuest::Refresh() {
  QuestSlot::Refresh();
  const auto* quest = static_cast<const DailyQuestData*>(Data());
  // The base returns early without a quest, but this line still runs and takes the cover off.
  if (dailyLock) dailyLock->SetActive(quest && quest->IsRewardedToday());
}

void Slot_DailyQuest::Claim() {
  if (auto* quest = static_cast<DailyQuestData*>(Data())) quest->GetReward();
  Refresh();
}

void Slot_DailyQuest::Listen(bool on) {
  EventManager* bus = EventManager::Instance();
  DailyQuestManager* quests = DailyQuestManager::Instance();
  // Old subscriptions go before new ones are added, so a repeated Listen(true) cannot double the
  // refreshes.
  if (bus) bus->DailyQuestEvent.RemoveListener(quest_);
  if (quests) quests->DailyQuestReset.RemoveListener(reset_);
  quest_ = reset_ = {};
  if (!on) return;
  if (bus)
    quest_ = bus->DailyQuestEvent.AddListener(this, [this](Dev::DailyQuestType t) {
      if (t == dailyQuestType) Refresh();
    });
  // The reset names no quest type, so each listening slot redraws, whichever quest it shows.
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
  // This listener is not removed on disable, so the count check keeps a repeated Awake from adding
  // another.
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
  // Counted on each enabling, so reopening the screen adds another step; without a store nothing
  // is counted.
  if (engine::PlayerPrefs::HasStore()) MissionUtil::IncreaseMissionCount(Dev::MissionType::Achivement, 1);
}

void popup_full_achievementMain::GetAllRewards() {
  if (AchManager* achievements = AchManager::Instance()) achievements->GetAllRewards();
  RefreshSlots();
}
