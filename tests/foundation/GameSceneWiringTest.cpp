// The composed game scene: the pieces each folder places are connected to one another.
#include <gtest/gtest.h>

#include "combat/PlayerSystem.h"
#include "economy/AdManager.h"
#include "economy/ShopManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "foundation/AssetManager.h"
#include "foundation/DropItem.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "foundation/TimeManager.h"
#include "growth/LvManager.h"
#include "growth/UpgradeManager.h"
#include "pets/PetManager.h"
#include "rewards/MissionManager.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"
#include "ui/PopupManager.h"
#include "ui/RedDotManager.h"
#include "ui/SettingManager.h"
#include "ui/SfxManager.h"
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

// Every scene singleton the game reads in "Game" is placed by its folder's registration: booted from the
// composition, each is found (Instance never creates one outside "Login"), and the drop label template is
// registered with its label.
TEST_F(GameSceneWiringTest, ComposedSceneHoldsEverySceneSingletonItsFoldersPlace) {
  StartGame();
  const std::vector<std::pair<const char*, bool (*)()>> singletons = {
      {"Admin", [] { return Admin::Instance() != nullptr; }},
      {"EventManager", [] { return EventManager::Instance() != nullptr; }},
      {"TableManager", [] { return TableManager::Instance() != nullptr; }},
      {"GoodsManager", [] { return GoodsManager::Instance() != nullptr; }},
      {"TimeManager", [] { return TimeManager::Instance() != nullptr; }},
      {"AssetManager", [] { return AssetManager::Instance() != nullptr; }},
      {"PoolingSystem", [] { return PoolingSystem::Instance() != nullptr; }},
      {"PopupManager", [] { return PopupManager::Instance() != nullptr; }},
      {"CanvasSystem", [] { return CanvasSystem::Instance() != nullptr; }},
      {"CameraSystem", [] { return CameraSystem::Instance() != nullptr; }},
      {"SettingManager", [] { return SettingManager::Instance() != nullptr; }},
      {"SfxManager", [] { return SfxManager::Instance() != nullptr; }},
      {"RedDotManager", [] { return RedDotManager::Instance() != nullptr; }},
      {"PlayerSystem", [] { return PlayerSystem::Instance() != nullptr; }},
      {"StageManager", [] { return StageManager::Instance() != nullptr; }},
      {"StageFlowManager", [] { return StageFlowManager::Instance() != nullptr; }},
      {"SpawnManager", [] { return SpawnManager::Instance() != nullptr; }},
      {"UpgradeManager", [] { return UpgradeManager::Instance() != nullptr; }},
      {"LvManager", [] { return LvManager::Instance() != nullptr; }},
      {"PetManager", [] { return PetManager::Instance() != nullptr; }},
      {"MissionManager", [] { return MissionManager::Instance() != nullptr; }},
      {"ShopManager", [] { return ShopManager::Instance() != nullptr; }},
      {"AdManager", [] { return AdManager::Instance() != nullptr; }},
  };
  for (const auto& [name, found] : singletons) EXPECT_TRUE(found()) << name << " is not in the composed game scene";

  engine::GameObject* drop = engine::TemplateRegistry::Instantiate("DropItem", CanvasSystem::Instance()->canvas.get());
  ASSERT_NE(drop, nullptr);
  ASSERT_NE(drop->GetComponent<DropItem>(), nullptr);
  EXPECT_TRUE(drop->GetComponent<DropItem>()->tmp);
}

// A template listed twice in the pool holder is an authoring fault: the start stops with one error naming
// it and the first start never completes; nothing is thrown out of the frame loop.
TEST_F(GameSceneWiringTest, TemplateListedTwiceStopsTheStartWithAnError) {
  PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
  holder.gameObjects.push_back(holder.gameObjects.front());
  std::vector<std::string> failures;
  Admin::onStartupFailed = [&failures](const std::string& reason) { failures.push_back(reason); };
  engine::LogCapture log;
  LoadingManager::LoadScene("Game");
  TickUntil([] { return false; }, 3);
  Admin::onStartupFailed = nullptr;
  holder.gameObjects.pop_back();

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("is listed twice"), std::string::npos) << failures[0];
  EXPECT_EQ(log.Count("is listed twice"), 1u);
  ASSERT_NE(Admin::Instance(), nullptr);
  EXPECT_FALSE(Admin::Instance()->isFirstStartCompleted);
}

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
