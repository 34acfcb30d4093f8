// The candy dungeon's grading of a run's total and the strength of its boss's blows, against the thresholds.

#include "stages/StageSpawn_DungeonCandy.h"

#include <gtest/gtest.h>

#include "stages/Monster_DungeonCandy.h"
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

}  // namespace
