// The slot-coin dungeon: the gauge shows the boss's hit points as they were before the last surviving hit,
// the killing hit leaves them and clears the run, and after the kill the time can no longer fail it.

#include "stages/StageSpawn_DungeonSlotMachineCoin.h"

#include <gtest/gtest.h>

#include "stages/Monster_DungeonSlotMachineCoin.h"
#include "stages/TimeGauge_DungeonRouletteCoin.h"
#include "tests/stages/DungeonBattleScene.h"

namespace {

TEST(SlotCoinDungeonTest, TheGaugeLagsOneHitAndAfterTheKillTheTimeCannotFailTheRun) {
  DungeonBattleScene battle(Dev::StageType::DungeonSlotMachineCoin);
  battle.scene->tables->entityGlobalConfig->keyValueManager.AddData("rouletteCoinTime", ValueType::Float, "20");
  battle.Row(Dev::StageType::DungeonSlotMachineCoin, battle.scene->stages->currentStage).bossHp = 1000;
  battle.Start<StageSpawn_DungeonSlotMachineCoin>();
  battle.scene->Seconds(1);
  auto* gauge = engine::FindObjectOfType<TimeGauge_DungeonRouletteCoin>();
  auto* boss = engine::FindObjectOfType<Monster_DungeonSlotMachineCoin>();
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(boss, nullptr);
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 1);

  DungeonBattleScene::Hit(*boss, 300);
  battle.scene->Frames(3);
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 1) << "the fraction before the hit";
  DungeonBattleScene::Hit(*boss, 300);
  battle.scene->Frames(3);
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 0.7f);
  EXPECT_EQ(boss->hp, BigDouble(400));

  DungeonBattleScene::Hit(*boss, 500);  // kills
  battle.scene->Frames(3);
  EXPECT_EQ(boss->hp, BigDouble(400)) << "the killing hit leaves the hit points";
  EXPECT_FLOAT_EQ(gauge->hpSlider->value(), 0.7f);
  EXPECT_FALSE(gauge->gameObject()->activeInHierarchy()) << "the gauge left at the clear";
  battle.scene->Seconds(30);
  EXPECT_TRUE(Dev::IsPlay) << "no time-out after the kill";
  ui_Popup_DungeonReward* popup = DungeonBattleScene::Result();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->stageFlowType, Dev::StageFlowType::DungeonSlotMachineCoin_Success);
  EXPECT_EQ(popup->text, "슬롯코인던전보상");
}

}  // namespace
