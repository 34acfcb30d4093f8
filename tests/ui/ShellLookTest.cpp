// The guiding screens as a player sees them, drawn off-screen on the booted game screen: the first-mission
// tutorial's hole over a HUD button, coins in flight to the gold label, the sleep screen with its rows, the
// death advice and the costume window it opens, the store stand-in's prompt of a windowed purchase; in English,
// the day's promotion banner. The pictures go to the build folder (<build>/shell_*.png);
// docs/ keeps copies.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ShellTestScene.h"
#include "economy/Banners.h"
#include "combat/UIEffectUtil.h"
#include "engine/assets/AssetSystem.h"
#include "engine/camera/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/LiveObjects.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/tables/TableManager.h"
#include "foundation/ItemResultData.h"
#include "ui/CanvasSystem.h"
#include "hud/OneTimeTutorial.h"
#include "hud/Popup_Full_DeathOption.h"
#include "ui/Popup_SleepMode.h"
#include "hud/Ui_DialogueBox.h"
#include "platform/StoreStandIn.h"
#include "rewards/MissionManager.h"
#include "ui/LocalizationManager.h"

namespace {

// Each test brings one screen of the booted game into view, lets game time run until it stands as
// wanted, and draws a single frame off-screen into a PNG. The checks cover little more than that
// the screen exists and the picture was written; how it looks is left to the eye. Shoot hangs its
// own renderer on the shared UiSystem and takes it off again, so between pictures the game ticks
// without one. The English fixture repeats the set-up with another language.
class ShellLookTest : public ShellAssetScene {
 protected:
  void SetUp() override {
    // The base goes first: it boots the game screen, and only then are there news objects to find.
    ShellAssetScene::SetUp();
    // This version's news would cover the screens shown here.
    for (NewManager* news : engine::FindObjectsOfType<NewManager>()) engine::GameObject::Destroy(news->gameObject());
    Popup_Full_DeathOption::Forget();
  }
  void TearDown() override {
    // Shoot leaves early when saving fails, before it takes its renderer off, and it never clears
    // the camera provider. Both are dropped here, ahead of the scene they draw from.
    engine::UiSystem::Get().SetRenderer(nullptr);
    engine::UiSystem::Get().SetFieldCameraProvider(nullptr);
    Popup_Full_DeathOption::Forget();
    ShellAssetScene::TearDown();
  }
  // Draws the frame as it stands into <build>/<name>.png.
  void Shoot(const std::string& name) {
    // The last argument 0 keeps a video driver already set in the environment; the dummy one is
    // only the default, for machines without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    std::shared_ptr<engine::SdlRenderer> shot(engine::SdlRenderer::CreateOffscreen({1920, 1080}, &error));
    // The skip returns from Shoot alone, so the rest of the calling test still runs.
    if (!shot) GTEST_SKIP() << error;
    const std::filesystem::path art = std::filesystem::path(IDLECATS_SOURCE_DIR) / "content" / "art";
    shot->sprites().AddArtFolder(art.string());
    shot->sprites().AddArtFolder((art / "ui").string());
    engine::UiSystem& ui = engine::UiSystem::Get();
    // The main camera is looked up when the provider is called, not captured here, so a camera
    // replaced meanwhile is no dangling pointer.
    ui.SetFieldCameraProvider([]() -> std::optional<engine::PerspectiveCamera> {
      if (engine::Camera* main = engine::Camera::main()) return main->perspective();
      return std::nullopt;
    });
    ui.SetRenderer(shot);
    ui.RenderFrame();
    const std::string png = std::string(IDLECATS_BINARY_DIR) + "/" + name + ".png";
    // An empty string means the file was saved; otherwise the assertion prints the error text.
    ASSERT_EQ(shot->SaveScreenshot(png), "");
    EXPECT_GT(std::filesystem::file_size(png), 20000u) << "a picture, not an empty frame";
    ui.SetRenderer(nullptr);
  }
};

TEST_F(ShellLookTest, TheFirstMissionTutorialCutsItsHoleOverTheGrowthButton) {
  // The load is a coroutine, so the tutorial is looked for only after some frames have run.
  CoroutineRunner::Instance()->RunCoroutine(
      Popup_Tutorial::Load("TutorialFirstMission", CanvasSystem::Instance()->canvas.get()));
  Seconds(0.2);
  ASSERT_NE(OneTimeTutorial::Instance(), nullptr);
  Shoot("shell_tutorial");
}

TEST_F(ShellLookTest, CoinsFlyIntoTheGoldLabel) {
  for (float x : {1.0f, 3.0f})
    CoroutineRunner::Instance()->RunCoroutine(UIEffectUtil::ShowGoldFx({x, 1, 0}));
  // This wait picks the moment of the flight the picture holds. With other effect timings the
  // coins would sit elsewhere, and no assertion would notice.
  Seconds(2.3);
  Shoot("shell_gold_coins");
}

TEST_F(ShellLookTest, TheSleepScreenShowsWhatTheBattlePaid) {
  SleepMode::Open();
  Popup_SleepMode* sleep = Popup_SleepMode::Instance();
  ASSERT_NE(sleep, nullptr);
  sleep->Init(ItemResultData(Dev::RewardType::Gold, BigDouble(15400)));
  sleep->Init(ItemResultData(Dev::RewardType::Gem, BigDouble(12)));
  sleep->Init(ItemResultData(Dev::RewardType::Candy, BigDouble(3)));
  // Gold is paid a second time on purpose: 15400 + 2600 belong in one row of 18000, so four
  // payouts give three rows.
  sleep->Init(ItemResultData(Dev::RewardType::Gold, BigDouble(2600)));
  Seconds(0.8);
  Shoot("shell_sleep_mode");
}

TEST_F(ShellLookTest, TheDeathAdviceOffersItsWaysToGrowStronger) {
  Popup_Full_DeathOption::ShowPopup();
  Seconds(0.1);
  ASSERT_NE(Popup_Full_DeathOption::Instance(), nullptr);
  Shoot("shell_death_advice");
}

TEST_F(ShellLookTest, TheCostumeAdviceOpensTheCostumeWindow) {
  TapTheCostumeAdvice();
  Seconds(0.3);
  Shoot("shell_costume_window");
}

TEST_F(ShellLookTest, AWindowedPurchaseAsksThePlayerForTheStoresAnswer) {
  Seconds(1);
  ASSERT_TRUE(StoreStandIn::prompt.open) << "the game's store listener draws the prompt";
  // The callback ignores the outcome, as the test only draws the question and never answers it.
  StoreStandIn::prompt.open("gem_003", "₩11,000", [](StoreOutcome) {});
  Seconds(0.1);
  ASSERT_NE(engine::GameObject::Find("StorePrompt"), nullptr);
  Shoot("shell_store_prompt");
  StoreStandIn::prompt.close();
}

class EnglishShellLookTest : public ShellLookTest {
 protected:
  void SetUp() override {
    LocalizationManager::SetRunOverride(LanguageType::En);
    ShellLookTest::SetUp();
    // The base set-up ends by switching to Korean, so English has to be chosen again after it; the
    // override above covers the boot itself.
    SetLanguage(LanguageType::En);
  }
};

TEST_F(EnglishShellLookTest, TheDaysBannerOpensWithTheShopsMission) {
  Seconds(1);
  // The mission is found by its content type, so renumbering the mission table does not break the
  // test.
  MissionManager::Instance()->SetLv(
      *TableManager::Instance()->entityMission->GetMissionIndexByContentType(static_cast<int>(Dev::ContentType::Shop)));
  EventManager::Instance()->onMissionReceived.Invoke();
  Seconds(0.5);
  bool shown = false;
  // Banner popups may be alive but hidden, so one counts only when it is active in the scene.
  for (auto* popup : engine::FindLiveObjectsOfType<Popup_Full_Ad_Banner>()) shown |= popup->gameObject()->activeInHierarchy();
  ASSERT_TRUE(shown);
  Shoot("shell_banner_en");
}

}  // namespace
