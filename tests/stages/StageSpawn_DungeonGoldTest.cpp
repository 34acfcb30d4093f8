// The gold dungeon's waves (a fixed size at a fixed interval until the row's count has come), the clear that
// waits for the field to empty, and the gold buff on the reward.

#include "stages/StageSpawn_DungeonGold.h"

#include <gtest/gtest.h>

#include "tests/stages/DungeonBattleScene.h"

namespace {

class GoldDungeonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle = std::make_unique<DungeonBattleScene>(Dev::StageType::DungeonGold);
    auto& config = battle->scene->tables->entityGlobalConfig->keyValueManager;
    config.AddData("dungeonGoldSpawnTime", ValueType::Float, "5");
    config.AddData("dungeonGoldSpawnValue", ValueType::Int, "3");
    battle->Row(Dev::StageType::DungeonGold, battle->scene->stages->currentStage).bossCount = 7;
  }
  void TearDown() override { battle.reset(); }
  int Spawned() const { return battle->scene->spawns->mobSpawnCount; }
  std::unique_ptr<DungeonBattleScene> battle;
};

TEST_F(GoldDungeonTest, WavesOfThreeFiveSecondsApartUntilSevenThenTheClearWaitsForAnEmptyField) {
  battle->Start<StageSpawn_DungeonGold>();
  battle->scene->Seconds(2);  // the first wave came a second after play began
  EXPECT_EQ(Spawned(), 3);
  battle->scene->Seconds(4);  // 6 s: five seconds after the first wave not yet passed
  EXPECT_EQ(Spawned(), 3);
  battle->scene->Seconds(1);  // 7 s
  EXPECT_EQ(Spawned(), 6);
  battle->scene->Seconds(3.5);  // 10.5 s
  EXPECT_EQ(Spawned(), 6);
  battle->scene->Seconds(2);  // 12.5 s: the seventh
  EXPECT_EQ(Spawned(), 7);
  battle->scene->Seconds(6);
  EXPECT_EQ(Spawned(), 7) << "no wave after the row's count";
  EXPECT_EQ(DungeonBattleScene::Result(), nullptr) << "monsters are still on the field";
  std::vector<engine::Ref<Monster>> live = battle->scene->spawns->monsters;
  ASSERT_EQ(live.size(), 7u);
  for (const engine::Ref<Monster>& m : live)
    if (Monster* monster = m.get()) DungeonBattleScene::Hit(*monster, 1e30);
  battle->scene->Seconds(2);
  EXPECT_TRUE(battle->scene->spawns->monsters.empty());
  ui_Popup_DungeonReward* popup = DungeonBattleScene::Result();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->stageFlowType, Dev::StageFlowType::DungeonGold_Success);
  EXPECT_EQ(popup->tiketType, Dev::RewardType::GoldDungeonTicket);
  EXPECT_EQ(popup->text, "골드던전보상");
}

TEST_F(GoldDungeonTest, TheGoldBuffOfValueTwoPaysThreeTimesTheRow) {
  const int stage = 3;
  const double row = battle->Row(Dev::StageType::DungeonGold, stage).rewardData.at(0).value;
  EXPECT_EQ(StageSpawn_DungeonGold::Reward(stage), BigDouble(row)) << "no buff: the row's value";
  battle->scene->tables->entityGlobalConfig->keyValueManager.AddData("package_day_gold_200_001_Value", ValueType::Float,
                                                                    "2");
  ASSERT_TRUE(battle->scene->shop->isInit);
  battle->scene->shop->ShopServerData[ShopManager::kDayGold200] = {1, std::nullopt, "2999-01-01T00:00:00.0000000+00:00"};
  ASSERT_TRUE(battle->scene->shop->IsGoldBuffActive());
  EXPECT_EQ(StageSpawn_DungeonGold::Reward(stage), BigDouble(3 * row));
}

}  // namespace
