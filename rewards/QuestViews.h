#pragma once
// The achievement and daily quest screens. Both show one slot per counted reward (its description, count over
// target, the first reward's icon and amount, the fill and, once claimable, the claim) under a claim-all and a
// close button; the daily slot adds the cover of a quest claimed today. Built in code with the folder's
// other templates.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class CountedReward;
class LocalizationManager;
class Pooling;

// What the two slots share: the fields and their refresh from a counted reward.
class QuestSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> descTmp, countTmp, rewardTmp;
  engine::Ref<engine::Image> rewardImg, sliderImg;
  engine::Ref<engine::Button> getBtn;
  engine::Ref<engine::GameObject> finishGo;

  void OnEnable() override;   // the description, the claim button and the count event; refreshed
  void OnDisable() override;  // both let go
  virtual void Refresh();     // every field from the slot's counted reward (blank without one)

 protected:
  virtual CountedReward* Data() const = 0;
  virtual void Claim() = 0;
  virtual void Listen(bool on) = 0;  // the count event of the slot's kind
  virtual std::string Desc(const CountedReward& data) const;  // the row's description with its target
  int clickId_ = 0;
  std::weak_ptr<LocalizationManager> heardTexts_;
};

class Slot_DailyQuest : public QuestSlot {
 public:
  Dev::DailyQuestType dailyQuestType = Dev::DailyQuestType::Daily_QuestComplete_Count;
  engine::Ref<engine::GameObject> dailyLock;  // the cover of a quest claimed today
  void Refresh() override;

 protected:
  CountedReward* Data() const override;
  void Claim() override;
  void Listen(bool on) override;
  EventSubscription quest_, reset_;
};

class slot_achievement : public QuestSlot {
 public:
  Dev::AchievementType achievementType = Dev::AchievementType::Ach_CharacterLevel_Count;

 protected:
  CountedReward* Data() const override;
  void Claim() override;
  void Listen(bool on) override;
  std::string Desc(const CountedReward& data) const override;  // the row's name
  EventSubscription check_;
};

// What the two screens share: the slots, claim-all and close.
class QuestListPopup : public engine::Component {
 public:
  engine::Ref<engine::Button> getAllRewardsBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<::Pooling> pooling;
  std::vector<engine::Ref<QuestSlot>> slots;

  void Awake() override;      // the close button
  void OnEnable() override;   // exactly one claim-all listener
  void OnDisable() override;  // and none
  void RefreshSlots();
  virtual void GetAllRewards() = 0;

 private:
  int claimAllId_ = 0;
};

class Popup_full_DailyQuest : public QuestListPopup {
 public:
  static constexpr const char* kTemplate = "Popup_full_DailyQuest";
  void GetAllRewards() override;  // every claimable quest together, then the all-clear check
};

class popup_full_achievementMain : public QuestListPopup {
 public:
  static constexpr const char* kTemplate = "popup_full_achievementMain";
  void OnEnable() override;       // also one step of the achievement mission
  void GetAllRewards() override;  // the badge cleared, every multiple together
};
