#include <gtest/gtest.h>

#include <string_view>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "combat/PlayerSystem.h"
#include "economy/AdManager.h"
#include "economy/ShopManager.h"
#include "engine/core/Time.h"
#include "foundation/Admin.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "growth/ClassManager.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/RingManager.h"
#include "growth/UpgradeManager.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"
#include "rewards/AchManager.h"
#include "rewards/ChapterManager.h"
#include "rewards/ScoutManager.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"
#include "tests/foundation/BootTestScene.h"
#include "ui/CameraSystem.h"

namespace {

struct Shown {
  std::string text;
  double at;
};

const std::vector<std::string> kSteps = {
    "출전준비중!", "모든 업그레이드 체크완료!", "칼과 무기를 준비중입니다.!", "장비를 챙기고 있습니다.!",
    "주인공이 전투를 준비중입니다.!", "장비를 챙기고 있습니다.!", "고양이 친구들과 연락중입니다.!",
    "엔젤링을 장착중입니다.!", "출전명단 작성하기!", "월드 탐험 준비중입니다.!", "업적을 위하여!",
    "주사위를 준비중입니다.!", "도감을 준비중입니다.!", "판매를 준비중입니다.!", "광고를 준비중입니다.!",
    "챕터를 확인중입니다.!", "수색대도 준비중입니다!"};

// Each line with the manager it must wait for, and that manager's own readiness (not held back).
template <class T>
bool OwnReady() {
  const T* manager = T::Instance();
  return manager && manager->isInit;
}
struct Step {
  std::type_index manager;
  bool (*ready)();
};
const std::vector<Step> kWaitsFor = {
    {typeid(TableManager), &TablesReady},        {typeid(UpgradeManager), &OwnReady<UpgradeManager>},
    {typeid(CostumeManager), &OwnReady<CostumeManager>}, {typeid(StageManager), &OwnReady<StageManager>},
    {typeid(PlayerSystem), &OwnReady<PlayerSystem>},     {typeid(EquipManager), &OwnReady<EquipManager>},
    {typeid(PetManager), &OwnReady<PetManager>},         {typeid(RingManager), &OwnReady<RingManager>},
    {typeid(SpawnManager), &OwnReady<SpawnManager>},     {typeid(CameraSystem), &OwnReady<CameraSystem>},
    {typeid(AchManager), &OwnReady<AchManager>},         {typeid(ClassManager), &OwnReady<ClassManager>},
    {typeid(CallectManager), &OwnReady<CallectManager>}, {typeid(ShopManager), &OwnReady<ShopManager>},
    {typeid(AdManager), &OwnReady<AdManager>},           {typeid(ChapterManager), &OwnReady<ChapterManager>},
    {typeid(ScoutManager), &OwnReady<ScoutManager>}};

class BootstrapTest : public BootTestScene {
 protected:
  void SetUp() override {
    BootTestScene::SetUp();
    // The Korean captions whatever the machine's language: the choice the title saves.
    ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, "Ko");
  }
  bool Completed() const {
    const Admin* admin = Admin::Instance();
    return admin && admin->isFirstStartCompleted;
  }
};

// The tables load within the first frames, so every manager is ready almost at once; the lines still come
// one after another in their order, each 0.1 to 0.2 s after the previous, and the first start completes
// about a second after the last.
TEST_F(BootstrapTest, StepsShowInOrderAndCompletionFollowsTheLastByASecond) {
  std::vector<Shown> shown;
  LoadingManager::onDescShown = [&shown](const std::string& text) {
    shown.push_back({text, engine::Time::timeAsDouble()});
  };
  LoadingManager::LoadScene("Game");
  ASSERT_TRUE(TickUntil([&] { return Completed(); }, 30));
  const double completedAt = engine::Time::timeAsDouble();

  std::vector<std::string> texts;
  for (const Shown& s : shown) texts.push_back(s.text);
  EXPECT_EQ(texts, kSteps);
  ASSERT_EQ(shown.size(), kSteps.size());
  const double frame = 1.0 / 60.0;
  for (size_t i = 1; i < shown.size(); ++i) {
    const double gap = shown[i].at - shown[i - 1].at;
    // ---- growth: the upgrade manager is ready one second after it has loaded its tracks, so its line
    // comes about a second after the tables' one
    const double low = i == 1 ? 0.8 : 0.1, high = i == 1 ? 1.2 : 0.2;
    EXPECT_GE(gap, low - 1e-6) << "before " << shown[i].text;
    EXPECT_LE(gap, high + 2 * frame) << "before " << shown[i].text;
  }
  const double afterLast = completedAt - shown.back().at;
  EXPECT_GE(afterLast, 1.1 - 1e-6);
  EXPECT_LE(afterLast, 1.2 + 3 * frame);
  // The label shows the step just confirmed.
  EXPECT_EQ(LoadingManager::Instance()->desc->text(), kSteps.back());
}

// A player who has seen the prologue goes from the bar straight to the battle: the hero is on the field
// about half a second after the first start completes, and the loading scene is gone.
TEST_F(BootstrapTest, SeenPrologueGoesStraightToTheGame) {
  engine::PlayerPrefs::SetBool(KeyUtil::PrologueKEY, true);
  LoadingManager::LoadScene("Game");
  ASSERT_TRUE(TickUntil([&] { return Completed(); }, 30));
  const double completedAt = engine::Time::timeAsDouble();
  bool prologueShown = false;
  ASSERT_TRUE(TickUntil(
      [&] {
        if (const LoadingManager* loading = LoadingManager::Instance(); loading && loading->prologue)
          prologueShown = prologueShown || loading->prologue->activeSelf();
        const PlayerSystem* players = PlayerSystem::Instance();
        return players && players->player;
      },
      5));
  EXPECT_FALSE(prologueShown);
  EXPECT_NEAR(engine::Time::timeAsDouble() - completedAt, 0.5, 3.0 / 60);
  rt_->Tick();
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr);
  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_EQ(PlayerSystem::Instance()->player->gameObject()->scene()->name(), "Game");
}

// Without the configuration table start-up cannot complete: one error line names it, the start-up failure
// is reported once and the bootstrap stops instead of waiting for ever.
TEST_F(BootstrapTest, MissingConfigurationTableStopsTheStart) {
  const auto folder = TableManager::FolderLoader(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables");
  SetGameTableLoader([folder](std::string address) -> engine::Task<std::optional<std::string>> {
    if (std::string_view(address) == "Entity_GlobalConfig") return [](std::string) -> engine::Task<std::optional<std::string>> {
        co_return std::nullopt;
      }(address);
    return folder(std::move(address));
  });
  Compose();
  std::vector<std::string> failures;
  Admin::onStartupFailed = [&failures](const std::string& reason) { failures.push_back(reason); };
  engine::LogCapture log;
  LoadingManager::LoadScene("Game");
  TickUntil([&] { return !failures.empty(); }, 10);
  TickUntil([] { return false; }, 3);
  Admin::onStartupFailed = nullptr;

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Entity_GlobalConfig"), std::string::npos);
  EXPECT_EQ(log.Count("Entity_GlobalConfig, which did not load"), 1u);
  EXPECT_FALSE(Admin::Instance()->isFirstStartCompleted);
  EXPECT_EQ(LoadingManager::Instance()->desc->text(), "출전준비중!");
}

// The managers are let go one at a time (0.3 s apart, longer than a line's pause) in several orders: each
// line still comes in its place, never before its own manager is ready and let go, and no later than a
// few frames after both that and the line before it (plus its pause). A line paired with another manager,
// or waiting for none, shows too early or too late in at least one of these orders.
TEST_F(BootstrapTest, EachStepWaitsForItsOwnManagerWhateverOrderTheyBecomeReady) {
  std::vector<size_t> inStepOrder(kWaitsFor.size());
  for (size_t i = 0; i < inStepOrder.size(); ++i) inStepOrder[i] = i;
  std::vector<size_t> reversed(inStepOrder.rbegin(), inStepOrder.rend());
  std::vector<std::vector<size_t>> orders = {inStepOrder, reversed};
  for (unsigned seed : {11u, 29u}) {
    std::vector<size_t> shuffled = inStepOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
    orders.push_back(shuffled);
  }
  const double frame = 1.0 / 60.0, gap = 0.3, firstRelease = 0.5;
  for (size_t o = 0; o < orders.size(); ++o) {
    SCOPED_TRACE("order " + std::to_string(o));
    if (o > 0) {  // a fresh device for every order
      TearDown();
      SetUp();
    }
    std::vector<double> releasedAt(kWaitsFor.size(), -1), ownReadyAt(kWaitsFor.size(), -1);
    std::vector<double> shownAt;
    Admin::isReleased = [&](const std::type_info& manager) {
      for (size_t i = 0; i < kWaitsFor.size(); ++i)
        if (kWaitsFor[i].manager == std::type_index(manager)) return releasedAt[i] >= 0;
      ADD_FAILURE() << "the first start waits for an unlisted manager: " << manager.name();
      return true;
    };
    LoadingManager::onDescShown = [&shownAt](const std::string&) { shownAt.push_back(engine::Time::timeAsDouble()); };
    LoadingManager::LoadScene("Game");
    size_t next = 0;
    const bool completed = TickUntil(
        [&] {
          const double now = engine::Time::timeAsDouble();
          for (size_t i = 0; i < kWaitsFor.size(); ++i)
            if (ownReadyAt[i] < 0 && kWaitsFor[i].ready()) ownReadyAt[i] = now;
          if (next < orders[o].size() && now >= firstRelease + gap * static_cast<double>(next))
            releasedAt[orders[o][next++]] = now;
          return Completed();
        },
        30);
    Admin::isReleased = nullptr;
    ASSERT_TRUE(completed);
    ASSERT_EQ(shownAt.size(), kWaitsFor.size());
    for (size_t k = 0; k < shownAt.size(); ++k) {
      const double heldUntil = std::max(releasedAt[k], ownReadyAt[k]);
      EXPECT_GE(shownAt[k], heldUntil) << "line " << k << " came before its manager was ready";
      const double latest = std::max(heldUntil, k == 0 ? 0.0 : shownAt[k - 1] + 0.2) + 3 * frame;
      EXPECT_LE(shownAt[k], latest) << "line " << k << " waited for something else";
    }
  }
}

}  // namespace
