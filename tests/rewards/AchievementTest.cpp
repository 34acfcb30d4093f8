// The achievements: counting past the target, a claim per whole multiple, claim-all, and the badge.

#include "rewards/AchManager.h"

#include <gtest/gtest.h>

#include "engine/base/PlayerPrefs.h"
#include "tests/rewards/QuestScene.h"

namespace {

using A = Dev::AchievementType;
using RT = Dev::RewardType;

// Plays achievement counting and claiming on a manager built over three rows: target 10 paying 10
// Gold and 2 Gem, target 3 paying 10 Gold, and target 1 with a reward text that cannot be parsed.
// Count raises the bus event that the manager listens to, and the tests then read the counts, the
// wallet and the badge. The tables must be in place before the manager is created.
class Achievements : public QuestScene {
 protected:
  void SetUp() override {
    QuestScene::SetUp();
    std::vector<Entity_Achievement::Param> rows = Rows({10, 3});
    rows[0] = Quest(10, R"([{"type":0,"count":10},{"type":1,"count":2}])");
    rows.push_back(Quest(1, "not a list"));
    Tables(rows, {});
    manager = engine::GameObject::Create("AchManager")->AddComponent<AchManager>();
    for (int i = 0; i < 3 && !manager->isInit; ++i) rt_->Tick();
    ASSERT_TRUE(manager->isInit);
  }
  void Count(A type, int times) {
    for (int i = 0; i < times; ++i) bus_->AchCheckEvent.Invoke(type);
  }
  AchData& Ach(A type) { return *manager->Find(type); }
  AchManager* manager = nullptr;
};

TEST_F(Achievements, AClaimAtTwoAndAHalfTargetsPaysTwoSetsInRowOrderAndKeepsTheRest) {
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Ach_CharacterLevel_Count", -1), 0) << "a missing count is written as 0";
  Count(A::Ach_CharacterLevel_Count, 25);
  EXPECT_EQ(Ach(A::Ach_CharacterLevel_Count).count, 25) << "no upper bound";
  EXPECT_TRUE(manager->isRedDot);

  // 25 against a target of 10 holds two whole multiples: 2 x 10 Gold and 2 x 2 Gem are paid, and
  // 25 - 20 = 5 stays.
  Ach(A::Ach_CharacterLevel_Count).GetReward();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(20));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(4));
  EXPECT_EQ(Ach(A::Ach_CharacterLevel_Count).count, 5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Ach_CharacterLevel_Count", -1), 5);
  EXPECT_FALSE(manager->isRedDot) << "the badge follows what is left";
}

TEST_F(Achievements, TheBadgeStaysWhileAnotherAchievementIsStillClaimable) {
  Count(A::Ach_CharacterLevel_Count, 10);
  // Exactly at its target of 3, so it alone keeps the badge lit after the other claim.
  Count(A::Ach_GachaDataCat_Count, 3);
  Ach(A::Ach_CharacterLevel_Count).GetReward();
  EXPECT_TRUE(manager->isRedDot);
  EXPECT_TRUE(manager->HasRedDot());
}

TEST_F(Achievements, ClaimAllPaysEveryMultipleTogetherAndAnUnreadableRewardPaysNothingButClearsTheCount) {
  manager->GetAllRewards();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(0)) << "nothing at its target";
  EXPECT_FALSE(manager->isRedDot);

  Count(A::Ach_CharacterLevel_Count, 12);
  Count(A::Ach_GachaDataCat_Count, 7);
  Count(A::Ach_GachaDataArtifacts_Count, 2);
  // 12 pays one set and leaves 2; 7 pays two sets and leaves 1; the unreadable row pays nothing,
  // yet its 2 goes to 0.
  manager->GetAllRewards();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(10 + 2 * 10));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(2));
  EXPECT_EQ(Ach(A::Ach_CharacterLevel_Count).count, 2);
  EXPECT_EQ(Ach(A::Ach_GachaDataCat_Count).count, 1);
  EXPECT_EQ(Ach(A::Ach_GachaDataArtifacts_Count).count, 0);
  EXPECT_FALSE(manager->isRedDot);
}

}  // namespace
