#include <gtest/gtest.h>

#include <string_view>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/idlecats/Autoplay.h"
#include "app/idlecats/GameScenes.h"
#include "combat/PlayerSystem.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/KeyUtil.h"
#include "foundation/LoadingManager.h"
#include "engine/camera/Camera.h"
#include "foundation/DataSoManager.h"
#include "stages/StageSpawn.h"
#include "ui/AlarmPopup.h"
#include "ui/CameraSystem.h"

namespace {

// One device: a store that outlives the runs on it, one runtime per run.
class GameScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "scenes-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Log::SetQuiet(true);
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::PlayerPrefs::Use(store_.get());
    engine::Application::SetQuitHandler([this] { ++quits_; });
  }
  void TearDown() override {
    rt_.reset();
    engine::Application::SetQuitHandler(nullptr);
    LoadingManager::onDescShown = nullptr;
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  void StartRun(uint64_t seed) {
    rt_.reset();
    rt_ = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    engine::Random::InitState(seed);
    RegisterGameScenes();
    SetGameTableLoader(TableManager::FolderLoader(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables"));
    AlarmPopup::ClearLastShown();
    StartGameScenes(true, /*throughTitle=*/false);  // the scenes behind the title alone
  }
  static bool HeroOnField() {
    const PlayerSystem* players = PlayerSystem::Instance();
    return players && players->player;
  }

  // What one run to the battle saw, frame by frame.
  struct RunLog {
    int prologueFramesShown = 0;
    int prologueOpenings = 0;
    bool keyWhileShown = false;
    double closedAt = -1;
    double keyAt = -1;
    double heroAt = -1;
  };
  RunLog RunToBattle(uint64_t seed) {
    StartRun(seed);
    RunLog out;
    bool wasShown = false;
    for (int frame = 0; frame < 60 * 60 && out.heroAt < 0; ++frame) {
      rt_->Tick();
      const double now = engine::Time::timeAsDouble();
      const LoadingManager* loading =
          engine::SceneManager::GetSceneByName("Loading") ? LoadingManager::Instance() : nullptr;
      const bool shown = loading && loading->prologue && loading->prologue->activeInHierarchy();
      if (shown) ++out.prologueFramesShown;
      if (shown && !wasShown) ++out.prologueOpenings;
      if (!shown && wasShown) out.closedAt = now;
      wasShown = shown;
      const bool key = engine::PlayerPrefs::HasKey(KeyUtil::PrologueKEY);
      if (shown && key) out.keyWhileShown = true;
      if (key && out.keyAt < 0) out.keyAt = now;
      if (HeroOnField()) out.heroAt = now;
    }
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Runtime> rt_;
  int quits_ = 0;
};

// A fresh install shows the prologue once; the autoplay closes it through the pointer; the key is stored
// only 2 s after it closed, and the battle starts. The next start on the device skips it.
TEST_F(GameScenesTest, PrologueShowsOnceAndItsKeyIsWrittenAfterItCloses) {
  const RunLog first = RunToBattle(11);
  ASSERT_GT(first.heroAt, 0) << "the game never started";
  EXPECT_EQ(first.prologueOpenings, 1);
  EXPECT_FALSE(first.keyWhileShown);
  ASSERT_GT(first.closedAt, 0);
  EXPECT_NEAR(first.keyAt - first.closedAt, 2.0, 2.0 / 60);
  EXPECT_GE(first.heroAt, first.keyAt);
  // The autoplay read it for at least its shortest reading time, plus the second before anyone can close it.
  EXPECT_GE(first.prologueFramesShown, static_cast<int>(Autoplay::kMinReadSeconds * 60));
  // No cat is owned and no deck preset stored: the cats' toast, then the recommendation's (no cat placed).
  ASSERT_TRUE(AlarmPopup::LastShown().has_value());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "슬롯이 변경되었습니다.");

  const RunLog second = RunToBattle(11);
  ASSERT_GT(second.heroAt, 0);
  EXPECT_EQ(second.prologueOpenings, 0);
  EXPECT_LT(second.heroAt, first.heroAt);
  EXPECT_EQ(GameScenesExitCode(), 0);
  EXPECT_EQ(quits_, 0);
}

// The same seed gives the same run: the same frame for every step line and for the battle's start.
TEST_F(GameScenesTest, RunsRepeatUnderTheSeed) {
  auto run = [this](uint64_t seed) {
    engine::PlayerPrefs::DeleteAll();
    std::vector<double> at;
    RunLog log = RunToBattle(seed);
    at.push_back(log.closedAt);
    at.push_back(log.heroAt);
    return at;
  };
  EXPECT_EQ(run(5), run(5));
}

// The battle in the camera's view: a monster appears on the field right of the hero, left of the side menu,
// above the bottom menu and below the stage display, at every depth the spawner draws; every cat slot stands
// on screen clear of the buttons on the left.
TEST_F(GameScenesTest, MonstersAndCatSlotsStandInTheVisibleField) {
  ASSERT_GT(RunToBattle(1).heroAt, 0);
  for (int frame = 0; frame < 60; ++frame) rt_->Tick();  // the camera settles on the hero
  const engine::Camera* camera = CameraSystem::Instance()->mainCamera.get();
  ASSERT_NE(camera, nullptr);
  const float w = static_cast<float>(camera->pixelWidth), h = static_cast<float>(camera->pixelHeight);
  const float left = 0.1f * w, right = StageSpawn::kFieldRight * w, bottom = 0.14f * h, top = 0.78f * h;
  const engine::Vector3 heroAt = PlayerSystem::Instance()->player->transform().position();
  const engine::Vector3 hero = camera->WorldToScreenPoint(heroAt);
  for (float across : {StageSpawn::kSpawnNear, 0.0f, StageSpawn::kSpawnFar}) {
    const engine::Vector3 s = camera->WorldToScreenPoint(StageSpawn::FieldSpawnPoint(heroAt, across));
    EXPECT_GT(s.x, hero.x) << "across " << across;
    EXPECT_LT(s.x, right) << "across " << across;
    EXPECT_GT(s.y, bottom) << "across " << across;
    EXPECT_LT(s.y, top) << "across " << across;
  }
  const DataSoManager* slots = DataSoManager::Load(DataSoManager::kPath);
  for (int slot = 0; slot < 6; ++slot) {
    const engine::Vector3 s = camera->WorldToScreenPoint(slots->GetPos(Dev::StageType::Normal, slot));
    EXPECT_GT(s.x, left) << "slot " << slot;
    EXPECT_LT(s.x, 0.5f * w) << "slot " << slot;
    EXPECT_GT(s.y, bottom) << "slot " << slot;
    EXPECT_LT(s.y, top) << "slot " << slot;
  }
}

// Start-up that cannot complete (a table it needs is missing) quits with the app's error code.
TEST_F(GameScenesTest, MissingLocalizationTableQuitsWithAnError) {
  StartRun(3);
  const auto folder = TableManager::FolderLoader(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables");
  SetGameTableLoader([folder](std::string address) -> engine::Task<std::optional<std::string>> {
    if (std::string_view(address) == "Entity_Localization")
      return [](std::string) -> engine::Task<std::optional<std::string>> { co_return std::nullopt; }(address);
    return folder(std::move(address));
  });
  engine::LogCapture log;
  for (int frame = 0; frame < 60 * 10 && quits_ == 0; ++frame) rt_->Tick();
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(GameScenesExitCode(), kStartupFailedExitCode);
  EXPECT_EQ(log.Count("Entity_Localization, which did not load"), 1u);
  EXPECT_FALSE(HeroOnField());
}

}  // namespace
