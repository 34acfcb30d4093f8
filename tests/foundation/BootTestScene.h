#pragma once
// A fresh device for start-up tests: its own store, a fixed-step runtime, the loading and game scenes
// composed from every folder's registration, the tables read from the repository's content.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "foundation/FoundationRegistration.h"
#include "app/idlecats/GameComposition.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "foundation/Admin.h"
#include "foundation/LoadingManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ObscuredPrefsRestorer.h"
#include "server/GameDataSync.h"
#include "ui/LocalizationManager.h"
#include "foundation/TimeManager.h"

class BootTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "boot-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Log::SetQuiet(true);
    engine::Random::InitState(7);
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::PlayerPrefs::Use(store_.get());
    SetGameTableLoader(TableManager::FolderLoader(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables"));
    Compose();
    rt_ = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  }
  void TearDown() override {
    rt_.reset();
    LoadingManager::onDescShown = nullptr;
    // Process-wide state the boot sets: the clock's back-end source (set by the composition), the language
    // store, the start-up failure handler and the save layer's flags. Later tests start without them.
    TimeManager::SetServerTimeSource(nullptr);
    LocalizationManager::SetCurrent(nullptr);
    Admin::onStartupFailed = nullptr;
    Admin::isReleased = nullptr;
    ObscuredPrefsRestorer::isRestorer = false;
    ObscuredPrefsManager::IsDeletingAccount = false;
    GameDataSync::IsGameDataSync = false;
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  static void Compose() {
    ComposeGameScenes();
  }
  // Ticks until done() holds, at most `seconds` of game time; true when it held.
  template <class F>
  bool TickUntil(F done, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      rt_->Tick();
    }
    return done();
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Runtime> rt_;
};
