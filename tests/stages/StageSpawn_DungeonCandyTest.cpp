// The candy dungeon's grading of a run's total and the strength of its boss's blows, against the thresholds;
// a whole run that the boss's blows end by the hero's death.

#include "stages/StageSpawn_DungeonCandy.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stages/Monster_DungeonCandy.h"
#include "tests/stages/DungeonBattleScene.h"
#include "tests/stages/StageTestScene.h"

namespace {

class CandyGradingTest : public StageTestScene {
 protected:
  void SetUp() override {
    StageTestScene::SetUp();
    // Thresholds 100, 200, 300, then one out of reach; row i pays 10 x (i + 1) candy, blows 5 x (i + 1).
    Entity_Stage::Sheet* candy = nullptr;
    for (auto& sheet : tables->entityStage->sheets)
      if (sheet.name == "DungeonCandy") candy = &sheet;
    ASSERT_NE(candy, nullptr);
    candy->list.resize(4);
    const double thresholds[] = {100, 200, 300, 1e300};
    for (int i = 0; i < 4; ++i) {
      candy->list[i].damageCount = thresholds[i];
      candy->list[i].bossAtk = 5.0 * (i + 1);
      candy->list[i].rewardData = {{static_cast<int>(Dev::RewardType::Candy), 10 * (i + 1)}};
    }
  }
};

TEST_F(CandyGradingTest, TotalsBelowEqualAndAboveTheThresholds) {
  struct Case {
    double total;
    int graded;  // the row paid
    int blow;    // the row whose blow the boss deals, -1 for none
  } cases[] = {
      {0, 0, -1},      // nothing hit: the first row above zero pays, no blow
      {50, 0, -1},     {100, 1, -1},  // equal: neither passed for the blow nor chosen for the reward
      {150, 1, 0},     {200, 2, 0},   {250, 2, 1},
      {300, 3, 1},     {5000, 3, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StageSpawn_DungeonCandy::GradeRow(BigDouble(c.total)), c.graded) << c.total;
    EXPECT_EQ(MonsterAttack_Candy::FindMaxDamageCountLessThan(BigDouble(c.total)), c.blow) << c.total;
  }
}

TEST_F(CandyGradingTest, ATotalAboveEveryThresholdPaysRowZero) {
  for (auto& sheet : tables->entityStage->sheets)
    if (sheet.name == "DungeonCandy") sheet.list.back().damageCount = 400;
  EXPECT_EQ(StageSpawn_DungeonCandy::GradeRow(BigDouble(1e6)), 0);
  EXPECT_EQ(MonsterAttack_Candy::FindMaxDamageCountLessThan(BigDouble(1e6)), 3);
}

TEST(CandyRunTest, TheBossBlowsEndTheRunByTheHerosDeathAndItPaysTheGradedRow) {
  DungeonBattleScene battle(Dev::StageType::DungeonCandy);
  auto& config = battle.scene->tables->entityGlobalConfig->keyValueManager;
  config.AddData("dungeonCandyBossAtkTime", ValueType::Float, "1");
  config.AddData("dungeonCandyTime", ValueType::Float, "60");
  const double thresholds[] = {100, 200, 1e300};
  for (int i = 0; i < 3; ++i) {
    Entity_Stage::Param& row = battle.Row(Dev::StageType::DungeonCandy, i);
    row.damageCount = thresholds[i];
    row.bossAtk = 1e13;  // one blow fells the hero
    row.rewardData = {{static_cast<int>(Dev::RewardType::Candy), 10 * (i + 1)}};
  }
  battle.Start<StageSpawn_DungeonCandy>();
  battle.scene->Seconds(3);
  auto* boss = engine::FindObjectOfType<Monster_DungeonCandy>();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(Dev::IsPlay) << "no blow before any damage";

  DungeonBattleScene::Hit(*boss, 150);
  std::set<std::string> shown;  // the blow's effects while they play
  for (int frame = 0; frame < 150 && Dev::IsPlay; ++frame) {
    battle.scene->Frames(1);
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) shown.insert(t->gameObject()->name());
  }
  ASSERT_FALSE(Dev::IsPlay) << "the blow felled the hero";
  for (int frame = 0; frame < 15; ++frame) {
    battle.scene->Frames(1);
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) shown.insert(t->gameObject()->name());
  }
  for (const char* fx : {"fx_Master_cast_basic", "fx_Master_atk", "fx_Master_hit"}) EXPECT_TRUE(shown.count(fx)) << fx;

  DungeonBattleScene::Hit(*boss, 1000);  // after the death: not counted
  battle.scene->Frames(3);
  EXPECT_EQ(boss->TotalDamage(), BigDouble(150));
  battle.scene->Seconds(4);  // the death animation, then the clear
  ui_Popup_DungeonReward* popup = DungeonBattleScene::Result();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->stageFlowType, Dev::StageFlowType::DungeonCandy_End);
  EXPECT_EQ(popup->text, "캔디던전보상");
  ASSERT_TRUE(popup->itemResultData);
  EXPECT_EQ(popup->itemResultData->rewardValue, BigDouble(20)) << "150 reaches the row of threshold 200";
}

}  // namespace
