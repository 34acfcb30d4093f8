#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/PlayerSystem.h"
#include "engine/core/Time.h"
#include "foundation/Admin.h"
#include "foundation/KeyUtil.h"
#include "tests/foundation/BootTestScene.h"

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

class BootstrapTest : public BootTestScene {
 protected:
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
    if (address == "Entity_GlobalConfig") return [](std::string) -> engine::Task<std::optional<std::string>> {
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

}  // namespace
