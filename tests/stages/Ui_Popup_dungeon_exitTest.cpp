// Giving up a dungeon run: the gauge's exit button opens one popup while the battle plays; cancel or a stage
// transition only close it; exit ends the run as a death does, by the mode (gold and slot coin fail back to
// the normal stage, candy grades its total and pays).

#include "stages/Ui_Popup_dungeon_exit.h"

#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "stages/Monster_DungeonCandy.h"
#include "stages/StageSpawn_DungeonCandy.h"
#include "stages/StageSpawn_DungeonGold.h"
#include "stages/StageSpawn_DungeonSlotMachineCoin.h"
#include "stages/TimeGauge.h"
#include "tests/stages/DungeonBattleScene.h"

namespace {

class DungeonExitTest : public ::testing::Test {
 protected:
  void SetUp() override { GameTimeGauge::Is_Ui_Popup_dungeon_exitOn = false; }
  void TearDown() override {
    battle.reset();
    GameTimeGauge::Is_Ui_Popup_dungeon_exitOn = false;
  }
  // That dungeon's run, a little after its gauge came.
  void Enter(Dev::StageType type) {
    battle = std::make_unique<DungeonBattleScene>(type);
    switch (type) {
      case Dev::StageType::DungeonGold: battle->Start<StageSpawn_DungeonGold>(); break;
      case Dev::StageType::DungeonCandy: battle->Start<StageSpawn_DungeonCandy>(); break;
      default: battle->Start<StageSpawn_DungeonSlotMachineCoin>(); break;
    }
    battle->scene->Seconds(2);
  }
  static TimeGauge* Gauge() {
    for (TimeGauge* gauge : engine::FindObjectsOfType<TimeGauge>())
      if (gauge->exitBtn) return gauge;
    return nullptr;
  }
  static std::vector<Ui_Popup_dungeon_exit*> Popups() { return engine::FindObjectsOfType<Ui_Popup_dungeon_exit>(); }
  void OpenPopup() {
    TimeGauge* gauge = Gauge();
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(*gauge->exitBtn));
    battle->scene->Frames(3);
    ASSERT_EQ(Popups().size(), 1u);
  }
  std::unique_ptr<DungeonBattleScene> battle;
};

TEST_F(DungeonExitTest, OnePopupWhilePlayingThatCancelAndATransitionOnlyClose) {
  Enter(Dev::StageType::DungeonGold);
  OpenPopup();
  EXPECT_TRUE(GameTimeGauge::Is_Ui_Popup_dungeon_exitOn);
  Gauge()->Exit();  // a second request while one is open
  battle->scene->Frames(3);
  EXPECT_EQ(Popups().size(), 1u);

  ASSERT_TRUE(engine::EventSystem::Click(*Popups().front()->cancleBtn));
  battle->scene->Frames(3);
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(GameTimeGauge::Is_Ui_Popup_dungeon_exitOn);
  EXPECT_TRUE(Dev::IsPlay);

  OpenPopup();
  Dev::IsPlay = false;  // the run is already ending: exit does nothing and the popup stays
  ASSERT_TRUE(engine::EventSystem::Click(*Popups().front()->exitBtn));
  battle->scene->Frames(3);
  EXPECT_EQ(Popups().size(), 1u);
  EXPECT_EQ(battle->scene->stages->currentStageType, Dev::StageType::DungeonGold);
  Dev::IsPlay = true;

  battle->scene->flow->StartFlow(Dev::StageFlowType::DungeonGold_False, 1);
  battle->scene->Frames(3);
  EXPECT_TRUE(Popups().empty()) << "a stage transition closes it";
  EXPECT_FALSE(GameTimeGauge::Is_Ui_Popup_dungeon_exitOn);
}

TEST_F(DungeonExitTest, ExitEndsTheRunAsADeathOfThatMode) {
  struct Case {
    Dev::StageType type;
    bool paid;  // a result popup follows
    Dev::StageFlowType popupFlow;
  } cases[] = {
      {Dev::StageType::DungeonGold, false, {}},
      {Dev::StageType::DungeonSlotMachineCoin, false, {}},
      {Dev::StageType::DungeonCandy, true, Dev::StageFlowType::DungeonCandy_End},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Dev::ToString(c.type));
    Enter(c.type);
    const int stage = battle->scene->stages->GetStage(c.type);
    OpenPopup();
    ASSERT_TRUE(engine::EventSystem::Click(*Popups().front()->exitBtn));
    battle->scene->Frames(3);
    EXPECT_FALSE(Dev::IsPlay);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(GameTimeGauge::Is_Ui_Popup_dungeon_exitOn);
    battle->scene->Seconds(4);  // the death animation, then the end of the run
    ui_Popup_DungeonReward* result = DungeonBattleScene::Result();
    if (c.paid) {
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->stageFlowType, c.popupFlow);
      EXPECT_EQ(battle->scene->stages->currentStageType, c.type) << "the popup decides where to go";
    } else {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(battle->scene->stages->currentStageType, Dev::StageType::Normal);
    }
    EXPECT_EQ(battle->scene->stages->GetStage(c.type), stage) << "giving up never raises the stage";
    battle.reset();
    GameTimeGauge::Is_Ui_Popup_dungeon_exitOn = false;
  }
}

}  // namespace
