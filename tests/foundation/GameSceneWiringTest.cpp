// The composed game scene: the pieces each folder places are connected to one another.
#include <gtest/gtest.h>

#include "foundation/Admin.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "server/GameDataSync.h"
#include "stages/StageFlowManager.h"
#include "tests/foundation/BootTestScene.h"
#include "ui/AlarmPopup.h"
#include "ui/CameraSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"

namespace {

class GameSceneWiringTest : public BootTestScene {
 protected:
  void TearDown() override {
    GameDataSync::IsGameDataSync = false;
    LocalizationManager::SetCurrent(nullptr);
    BootTestScene::TearDown();
  }
  static bool Completed() {
    const Admin* admin = Admin::Instance();
    return admin && admin->isFirstStartCompleted;
  }
  void StartGame() {
    LoadingManager::LoadScene("Game");
    ASSERT_TRUE(TickUntil(&Completed, 30));
  }
};

// A restore still running when the managers are ready holds the first start back until it ends.
TEST_F(GameSceneWiringTest, FirstStartWaitsForARunningRestore) {
  GameDataSync::IsGameDataSync = true;
  LoadingManager::LoadScene("Game");
  EXPECT_FALSE(TickUntil(&Completed, 15));
  GameDataSync::IsGameDataSync = false;
  EXPECT_TRUE(TickUntil(&Completed, 2.0 / 60));
}

// The localization table builds the store when it loads, in the saved language.
TEST_F(GameSceneWiringTest, SavedLanguageAppliesOnceTheTablesLoad) {
  ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, "En");
  StartGame();
  ASSERT_NE(LocalizationManager::Current(), nullptr);
  EXPECT_EQ(LocalizationManager::Language(), LanguageType::En);
}

// A toast in the game scene comes from the popup templates through the pools and sits under its anchor.
TEST_F(GameSceneWiringTest, ToastShowsUnderTheTopAnchorOfTheMainCanvas) {
  StartGame();
  const CanvasSystem* canvases = CanvasSystem::Instance();
  ASSERT_NE(canvases, nullptr);
  ASSERT_NE(canvases->TopTextAnchor.get(), nullptr);
  AlarmPopup::Show("hello", AlarmPopupType::Temporary, 2);
  engine::Transform* anchor = canvases->TopTextAnchor.get();
  ASSERT_EQ(anchor->childCount(), 1);
  EXPECT_EQ(anchor->GetChild(0)->gameObject()->name(), "AlarmPopup");
  EXPECT_EQ(anchor->parent(), canvases->canvas.get());
}

// The camera hears the stage flow although the flow is made after it: a dungeon gets its own placement.
TEST_F(GameSceneWiringTest, StageTransitionMovesTheCameraToTheDungeonPlacement) {
  StartGame();
  CameraSystem* cameras = CameraSystem::Instance();
  ASSERT_NE(cameras, nullptr);
  ASSERT_NE(cameras->virtualCamera.get(), nullptr);
  const auto dungeon = static_cast<size_t>(Dev::StageType::DungeonGold);
  cameras->gameCameraSettingData.CameraSettingData[dungeon].camLocalPosition = {1, 2, 3};
  cameras->gameCameraSettingData.CameraSettingData[dungeon].cameraDistance = 7;
  StageData data(Dev::StageFlowType::NextStage);
  data.stageType = Dev::StageType::DungeonGold;
  StageFlowManager::Instance()->OnStageTransition().Invoke(data);
  const engine::Vector3 at = cameras->virtualCamera->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 1);
  EXPECT_FLOAT_EQ(at.y, 2);
  EXPECT_FLOAT_EQ(at.z, 3);
  EXPECT_FLOAT_EQ(cameras->framing->cameraDistance, 7);
}

}  // namespace
