// The daily quest and achievement screens: a slot per quest showing its count and claim, claim-all through
// the button, and the claimed-today cover.

#include "rewards/QuestViews.h"

#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "foundation/ObjectCreator.h"
#include "rewards/AchManager.h"
#include "rewards/DailyQuestManager.h"
#include "tests/rewards/QuestScene.h"

namespace {

using Q = Dev::DailyQuestType;
using RT = Dev::RewardType;

// Drives the two quest screens by invoking game events and clicking their buttons, then reads the
// slot texts and the wallet. SetUp needs its order: tables and clock first, then the two managers,
// then a few frames for them to initialise. Open builds a popup from its own template, and the
// slots then show what the managers count.
class QuestScreens : public QuestScene {
 protected:
  void SetUp() override {
    QuestScene::SetUp();
    // Each achievement needs 3 and each daily quest needs 1. Every reward is 10 gold, so the
    // wallet tells how many claims were paid.
    Tables(Rows(std::vector<int>(11, 3)), Rows(std::vector<int>(12, 1)));
    StartClock(Utc(2026, 3, 10, 3, 0, 0));
    quests = engine::GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>();
    achievements = engine::GameObject::Create("AchManager")->AddComponent<AchManager>();
    Frames(0.1);
    ASSERT_TRUE(quests->isInit && achievements->isInit);
  }
  template <class Popup>
  Popup* Open() {
    engine::GameObject* go = ObjectCreator::CreateUiWithAction<engine::GameObject>(
        Popup::kTemplate, canvases->canvas.get(), engine::Vector3::zero(), engine::Vector3::one());
    // Gives null if the popup could not be created or lacks the component, which the tests assert
    // on before using it.
    return go ? go->GetComponent<Popup>() : nullptr;
  }
  DailyQuestManager* quests = nullptr;
  AchManager* achievements = nullptr;
};

TEST_F(QuestScreens, TheDailyScreenShowsEachQuestAndClaimsAllThroughItsButton) {
  // Invoked before the screen opens, so the slot must pick up progress already made. The gold
  // dungeon event below comes while it is open and tests the live update.
  bus_->DailyQuestEvent.Invoke(Q::Daily_QuestAD_Count);
  Popup_full_DailyQuest* popup = Open<Popup_full_DailyQuest>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->slots.size(), 12u);
  auto* ad = static_cast<Slot_DailyQuest*>(popup->slots[11].get());
  EXPECT_EQ(ad->countTmp->text(), "1/1");
  EXPECT_EQ(ad->descTmp->text(), "퀘스트 1");
  EXPECT_EQ(ad->rewardTmp->text(), "x10");
  EXPECT_TRUE(ad->getBtn->gameObject()->activeSelf());
  EXPECT_FALSE(ad->dailyLock->activeSelf());
  auto* gold = static_cast<Slot_DailyQuest*>(popup->slots[2].get());
  EXPECT_FALSE(gold->getBtn->gameObject()->activeSelf());
  bus_->DailyQuestEvent.Invoke(Q::Daily_QuestDungeonGold_Count);
  EXPECT_TRUE(gold->getBtn->gameObject()->activeSelf()) << "a shown slot follows its quest";

  engine::EventSystem::Click(*popup->getAllRewardsBtn);
  // Two quests are complete, the ad one and the gold dungeon one, at 10 gold each. The claim uses
  // up the count, so 1/1 becomes 0/1.
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(20));
  EXPECT_TRUE(ad->dailyLock->activeSelf());
  EXPECT_EQ(ad->countTmp->text(), "0/1");
}

TEST_F(QuestScreens, TheAchievementScreenNamesEachRowAndClaimsItsSlot) {
  // Seven hunts against a target of 3 are worth two rewards. One click pays both, 20 gold, and
  // takes 6 off the count, leaving 1/3 and no button.
  for (int i = 0; i < 7; ++i) bus_->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Hunt_Count);
  popup_full_achievementMain* popup = Open<popup_full_achievementMain>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->slots.size(), 11u);
  QuestSlot* hunt = popup->slots[5].get();
  EXPECT_EQ(hunt->countTmp->text(), "7/3");
  engine::EventSystem::Click(*hunt->getBtn);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(20));
  EXPECT_EQ(hunt->countTmp->text(), "1/3");
  EXPECT_FALSE(hunt->getBtn->gameObject()->activeSelf());
}

}  // namespace
