// The class dungeon: a boss that stands where it was placed and never strikes, the gauge showing its hit
// points as they were before each surviving hit, 100 gems in the result popup (and in the mail box through
// the server), the automatic run into the next class stage below 25, next without gold, and the time-out.

#include "stages/StageSpawn_DungeonClass.h"

#include <gtest/gtest.h>

#include "combat/MoveToTarget.h"
#include "engine/core/GameObject.h"
#include "stages/DungeonManager.h"
#include "stages/DungeonPopupHelper.h"
#include "stages/Monster_DungeonClass.h"
#include "stages/TimeGauge_DungeonRouletteCoin.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "tests/stages/DungeonBattleScene.h"

namespace {

class ClassDungeonTest : public ::testing::Test {
 protected:
  // The flag is static and NextStage can switch it on, so it is cleared before and after each
  // test.
  void SetUp() override { DungeonPopupHelper::IsAuto = false; }
  void TearDown() override { DungeonPopupHelper::IsAuto = false; }
};

TEST_F(ClassDungeonTest, TheBossStandsStillTheGaugeLagsOneHitAndTheKillPaysAHundredGems) {
  DungeonBattleScene battle(Dev::StageType::DungeonClass);
  battle.scene->stages->SetStage(Dev::StageType::DungeonClass, 3);
  // Row 3 belongs to the class stage saved just above. Both are set before Start, so the boss
  // comes in with 1000 hit points.
  battle.Row(Dev::StageType::DungeonClass, 3).bossHp = 1000;
  battle.Start<StageSpawn_DungeonClass>();
  battle.scene->Seconds(1);
  auto* gauge = engine::FindObjectOfType<TimeGauge_DungeonRouletteCoin>();
  auto* boss = engine::FindObjectOfType<Monster_DungeonClass>();
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(gauge->caption.get(), nullptr);
  EXPECT_EQ(gauge->caption->text(), "클래스 던전") << "the coin dungeon's gauge names the dungeon it serves";
  EXPECT_EQ(boss->gameObject()->name(), "DungeonClass");
  EXPECT_EQ(boss->originhp, BigDouble(1000));
  EXPECT_EQ(boss->GetComponent<MoveToTarget>(), nullptr);
  // Long enough for a walking monster to leave its place, yet still inside the 30 s of the run.
  battle.scene->Seconds(10);
  EXPECT_EQ(boss->transform().localPosition(), Monster_DungeonClass::kLocalPosition) << "it never walks";
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 1);

  DungeonBattleScene::Hit(*boss, 300);
  battle.scene->Frames(3);
  // The gauge receives the fraction from before the hit: the first 300 sends 1000/1000 = 1, and
  // the second sends 700/1000 = 0.7. The last hit of 500 exceeds the 400 left and kills, so 0.7
  // stays.
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 1) << "the fraction before the hit";
  DungeonBattleScene::Hit(*boss, 300);
  battle.scene->Frames(3);
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 0.7f);
  DungeonBattleScene::Hit(*boss, 500);  // kills
  battle.scene->Frames(3);
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 0.7f) << "the killing hit sends no fraction";
  EXPECT_EQ(boss->transform().localPosition(), Monster_DungeonClass::kLocalPosition);
  // With the 11 s already played this passes the 30 s limit, so a clock still running after the
  // kill would have ended play.
  battle.scene->Seconds(30);
  EXPECT_TRUE(Dev::IsPlay) << "no time-out after the kill";
  ui_Popup_DungeonReward* popup = DungeonBattleScene::Result();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->stageFlowType, Dev::StageFlowType::DungeonClass_Success);
  // The ticket type names what the next run costs; for this dungeon it is one gold.
  EXPECT_EQ(popup->tiketType, Dev::RewardType::Gold);
  EXPECT_EQ(popup->text, "클래스던전보상");
  ASSERT_NE(popup->itemResultData, nullptr);
  EXPECT_EQ(popup->itemResultData->rewardType, Dev::RewardType::Gem);
  EXPECT_EQ(popup->itemResultData->rewardValue, BigDouble(100));
}

TEST_F(ClassDungeonTest, NextGoesOnBelowStageTwentyFiveForOneGoldAndWithoutGoldReturnsToTheNormalStage) {
  // The clear raises the stage first and the result decides: 23 becomes 24 and goes on, 24 becomes
  // 25 and returns to the normal stage. With no gold, stage 7 is still raised to 8, but the run
  // does not go on and auto stays off.
  struct Case {
    int cleared;
    double gold;
    Dev::StageType next;
    bool isAuto;
  } cases[] = {{23, 5, Dev::StageType::DungeonClass, true},
               {24, 5, Dev::StageType::Normal, true},
               {7, 0, Dev::StageType::Normal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleared);
    DungeonBattleScene battle(Dev::StageType::DungeonClass);
    battle.scene->stages->SetStage(Dev::StageType::DungeonClass, c.cleared);
    battle.scene->goods->goodsDatas[static_cast<size_t>(Dev::RewardType::Gold)].SetValue(BigDouble(c.gold));
    int clears = 0;
    battle.scene->bus->ClassStageClear.AddListener(nullptr, [&clears] { ++clears; });
    // The popup is opened directly with what a won run would show, so no fight is needed to test
    // its next button.
    ui_Popup_DungeonReward::Open("클래스던전보상", ItemResultData(Dev::RewardType::Gem, BigDouble(100)),
                                 Dev::StageFlowType::DungeonClass_Success, Dev::RewardType::Gold);
    battle.scene->Frames(3);
    ui_Popup_DungeonReward* popup = DungeonBattleScene::Result();
    ASSERT_NE(popup, nullptr);
    popup->NextStage();
    battle.scene->Frames(3);
    EXPECT_EQ(battle.scene->stages->GetStage(Dev::StageType::DungeonClass), c.cleared + 1);
    EXPECT_EQ(battle.scene->stages->CurrentStageType(), c.next);
    EXPECT_EQ(DungeonPopupHelper::IsAuto, c.isAuto);
    EXPECT_EQ(clears, 1);
    // One gold is taken where there is some, 5 leaving 4; an empty purse stays at 0 and does not
    // go negative.
    EXPECT_EQ(battle.scene->goods->GetGoodsValue(Dev::RewardType::Gold), BigDouble(c.gold > 0 ? c.gold - 1 : 0));
    if (c.gold == 0) {
      EXPECT_EQ(popup->nextTmp->text(), "티켓 부족");
    }
    // Cleared between cases too: the first two leave it on, and the last expects it to be off.
    DungeonPopupHelper::IsAuto = false;
  }
}

TEST_F(ClassDungeonTest, TheTimeOutFailsTheRunWithoutRewardAndKeepsTheClassStage) {
  DungeonBattleScene battle(Dev::StageType::DungeonClass);
  battle.scene->stages->SetStage(Dev::StageType::DungeonClass, 4);
  battle.Start<StageSpawn_DungeonClass>();
  battle.scene->Seconds(40);  // 30 s, then the hero's death routine
  EXPECT_EQ(DungeonBattleScene::Result(), nullptr);
  EXPECT_EQ(battle.scene->stages->CurrentStageType(), Dev::StageType::Normal);
  // A failed run must not raise the class stage; a success would have made it 5.
  EXPECT_EQ(battle.scene->stages->GetStage(Dev::StageType::DungeonClass), 4);
}

// The server's catalogue admits the class dungeon's reward into the mail box.
class ClassDungeonGrantTest : public EmbeddedServerFixture {};

TEST_F(ClassDungeonGrantTest, AHundredGemsReachTheMailBox) {
  AddTables();
  // Starts empty, so an answer that never came can be told from a refusal, which would be false.
  std::optional<bool> granted;
  DungeonManager::GrantReward("클래스던전보상", ItemResultData(Dev::RewardType::Gem, BigDouble(100)),
                              [&](bool ok) { granted = ok; });
  // The answer arrives through the callback some frames later, so the frames must run before it is
  // checked.
  Frames(40);
  EXPECT_EQ(granted, std::optional<bool>(true));
  // Fetched again after the grant, with more frames for the reply, before the list is read.
  inventory_->ReGetUserInventory();
  Frames(20);
  // Stops the test on an empty list, as the lines below read its first entry.
  ASSERT_EQ(inventory_->MyInvenData.size(), 1u);
  EXPECT_EQ(inventory_->MyInvenData[0].GoodsType, Dev::RewardType::Gem);
  EXPECT_EQ(inventory_->MyInvenData[0].GoodsValue, 100);
}

}  // namespace
