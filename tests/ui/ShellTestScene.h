#pragma once
// The booted game screen for the interface-shell tests: a fresh store, the scenes composed from every
// folder, the prologue already seen, ticked until the first start is complete. The back end's reachability
// is real: a loopback server answers (any answer counts as online) or is gone (offline).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/base/HttpClient.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "foundation/KeyUtil.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "tests/engine/base/LoopbackHttpServer.h"
#include "tests/foundation/BootTestScene.h"
#include "ui/AlarmPopup.h"
#include "hud/GameScreen.h"
#include "ui/LocalizationManager.h"
#include "hud/Popup_Full_DeathOption.h"

class ShellScene : public BootTestScene {
 protected:
  void SetUp() override {
    BootTestScene::SetUp();
    engine::Screen::SetResolution(1920, 1080);
    engine::PlayerPrefs::SetBool(KeyUtil::PrologueKEY, true);
    http_ = std::make_unique<engine::HttpClient>(rt_->mainThread(), engine::HttpDelivery::Deterministic);
    engine::HttpClient* http = http_.get();
    rt_->AddHook(engine::Phase::FrameStart, [http] { http->BeginFrame(); });
    PlayFab::PlayFabSettings::http = http_.get();
    AlarmPopup::ClearLastShown();
    LoadingManager::LoadScene("Game");
    ASSERT_TRUE(TickUntil([] { return Admin::Instance() && Admin::Instance()->isFirstStartCompleted; }, 30));
    // The game start follows: the loading scene goes and the hero takes the field.
    ASSERT_TRUE(TickUntil([] { return !engine::SceneManager::GetSceneByName("Loading"); }, 10));
    Seconds(2);  // the start's own back-end calls (rankings) have had their answers
    SetOnline(true);
    SetLanguage(LanguageType::Ko);  // the device's own language may be English
    CloseTheDaysAttendanceCard();
    AlarmPopup::ClearLastShown();
  }
  // A fresh save's first day opens the attendance card a few seconds in: closed, so each test starts on a
  // clear screen (the card's own tests open it themselves).
  void CloseTheDaysAttendanceCard() {
    auto card = [] {
      engine::GameObject* go = engine::GameObject::Find("Popup_Attendance");
      return go && go->activeInHierarchy() ? go : nullptr;
    };
    TickUntil([&] { return card() != nullptr; }, 4);
    if (engine::GameObject* go = card())
      if (engine::Transform* close = go->transform().Find("Btn_Close"))
        if (auto* button = close->gameObject()->GetComponent<engine::Button>()) engine::EventSystem::Click(*button);
    rt_->Tick();
  }
  void TearDown() override {
    PlayFab::PlayFabSettings::http = nullptr;
    PlayFab::PlayFabSettings::serverUrl.clear();
    LocalizationManager::SetRunOverride(std::nullopt);
    if (auto language = LocalizationManager::Current()) language->SetCurrentLanguage(LanguageType::Ko);
    AlarmPopup::ClearLastShown();
    http_.reset();
    BootTestScene::TearDown();
    server_.reset();
  }


 public:  // the helpers, for tables of cases too
  // One exchange with the back end: answered by the loopback server, or refused once it is gone.
  void SetOnline(bool online) {
    if (online && !server_) server_ = std::make_unique<test::LoopbackHttpServer>();
    const unsigned short port = server_ ? server_->port() : 1;
    if (!online) server_.reset();
    PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:" + std::to_string(port);
    bool done = false;
    PlayFab::PlayFabClientAPI::GetTime({}, [&](const PlayFab::GetTimeResult&) { done = true; },
                                       [&](const PlayFab::PlayFabError&) { done = true; });
    for (int i = 0; i < 600 && !done; ++i) rt_->Tick();
    ASSERT_TRUE(done);
    ASSERT_EQ(PlayFab::PlayFabClientAPI::HasServerAnswered(), online);
  }
  void SetLanguage(LanguageType language) {
    if (auto manager = LocalizationManager::Current()) manager->SetCurrentLanguage(language);
  }
  void Seconds(double s) { TickUntil([] { return false; }, s); }
  // A death's advice, its costume button tapped through the pointer, the advice put away.
  void TapTheCostumeAdvice() {
    Popup_Full_DeathOption::ShowPopup();
    Popup_Full_DeathOption* advice = Popup_Full_DeathOption::Instance();
    ASSERT_NE(advice, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(
        *advice->transform().Find("Slot_ChaCostume")->gameObject()->GetComponent<engine::Button>()));
    advice->HidePopup();
  }
  // Taps a game-screen menu button through the pointer.
  // keepOnline: a back-end call of another feature that went unanswered is answered again first.
  void Tap(const std::string& button, bool keepOnline = true) {
    engine::GameObject* go = GameScreen::FindMenuButton(button);
    ASSERT_NE(go, nullptr) << button;
    rt_->Tick();  // a frame between taps, as a finger needs
    if (keepOnline && !PlayFab::PlayFabClientAPI::HasServerAnswered()) SetOnline(true);
    AlarmPopup::ClearLastShown();
    ASSERT_TRUE(engine::EventSystem::Click(*go->GetComponent<engine::Button>())) << button;
  }
  static std::string LastToast() {
    const auto& last = AlarmPopup::LastShown();
    return last ? last->text : std::string();
  }

  std::unique_ptr<test::LoopbackHttpServer> server_;
  std::unique_ptr<engine::HttpClient> http_;
};

// The same screen with an asset system, for what is made by address (overlays, effects, news).
class ShellAssetScene : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    assets_ = std::make_unique<engine::AssetSystem>(
        engine::AssetSystemOptions{dir_ / "content", engine::IoMode::Inline, {}, nullptr}, rt_->mainThread());
  }
  void TearDown() override {
    assets_.reset();
    ShellScene::TearDown();
  }
  std::unique_ptr<engine::AssetSystem> assets_;
};
