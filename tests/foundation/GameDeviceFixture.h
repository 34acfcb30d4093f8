#pragma once
// A fresh device for the wallet, clock and counter tests: its own store file, a runtime on a fixed-step
// clock, the game scene open with the save monitor and the event bus in it. Tables can be added with chosen mission rows.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/tables/TableManager.h"
#include "ui/LocalizationManager.h"
#include "ShippedTexts.h"

class GameDeviceFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-device-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Log::SetQuiet(true);
    texts_.emplace();  // the screens read the shipped texts even before a table manager loads them
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::PlayerPrefs::Use(store_.get());
    auto clock = std::make_unique<engine::FixedStepClock>(kStep);
    clock_ = clock.get();
    rt_ = std::make_unique<engine::Runtime>(std::move(clock));
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    rt_->Tick();
    engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>();
    bus_ = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
  }

  void TearDown() override {
    rt_.reset();
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
    texts_.reset();
  }

  // A table manager whose loads all fail (quietly) but the shipped texts', ready at once, holding the given
  // mission rows (sheet 0).
  TableManager* AddTables(std::optional<std::vector<Entity_Mission::Param>> missionRows = std::nullopt) {
    engine::LogCapture quiet;
    TableManager::Loader none = [](std::string) -> engine::Task<std::optional<std::string>> {
      co_return std::nullopt;
    };
    // The player's texts are the shipped ones, so screens read as in the game.
    TableManager::Loader texts =
        TableManager::FolderLoader(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables");
    TableManager::Loader loader = [none, texts](std::string address) {
      if (std::string_view(address) == Entity_Localization::kAddress) return texts(std::move(address));
      return none(std::move(address));
    };
    auto* tables = engine::GameObject::Create("TableManager")->AddComponent<TableManager>(loader);
    rt_->Tick();
    EXPECT_TRUE(tables->isInit);
    // Korean, as a game without a saved choice starts, whatever the test machine's language.
    if (auto texts = LocalizationManager::Current()) texts->SetCurrentLanguage(LanguageType::Ko);
    if (missionRows) {
      tables->entityMission = std::make_shared<Entity_Mission>();
      tables->entityMission->sheets.push_back({"Mission", *missionRows});
    }
    return tables;
  }

  engine::PreferenceStore& store() { return *store_; }

  std::filesystem::path dir_;
  std::optional<ShippedTexts> texts_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Runtime> rt_;
  engine::FixedStepClock* clock_ = nullptr;
  EventManager* bus_ = nullptr;
};
