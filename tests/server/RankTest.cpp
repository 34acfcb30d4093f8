// The ranking client with no server reachable: every routine completes once, with empty answers, and the
// loader's completion comes once for the whole batch.

#include "server/Rank.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/CoroutineRunner.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "server/LeaderData.h"
#include "server/RankDataLoader.h"

namespace {
class RankOfflineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    PlayFab::PlayFabSettings::http = nullptr;  // the client answers every call with a connection error
    PlayFab::PlayFabSettings::serverUrl.clear();
    rt_ = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(0.02));
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    rt_->Tick();
  }
  void TearDown() override {
    rt_.reset();
    LeaderData::Clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick();
  }
  engine::LogCapture quiet_;  // the expected error lines stay out of the test output
  std::unique_ptr<engine::Runtime> rt_;
};
}  // namespace

TEST_F(RankOfflineTest, SubmitCompletesOnceAfterTheSettleWait) {
  int completions = 0;
  CoroutineRunner::Instance()->RunCoroutine(Rank().IeSubmitScore("StageRank", 7, [&] { ++completions; }));
  Frames(90);  // 1.8 s: still settling
  EXPECT_EQ(completions, 0);
  Frames(30);
  EXPECT_EQ(completions, 1);
  Frames(200);
  EXPECT_EQ(completions, 1);
}

TEST_F(RankOfflineTest, FetchCompletesOnceEmptyWithoutOwnEntry) {
  int completions = 0;
  std::optional<RankData> own = RankData{};
  std::vector<RankData> list{RankData{}};
  CoroutineRunner::Instance()->RunCoroutine(
      Rank().IeGetLeaderboardWithMyRank("StageRank", 100, [&](std::vector<RankData> l, std::optional<RankData> m) {
        ++completions;
        list = std::move(l);
        own = std::move(m);
      }));
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(own);
}

TEST_F(RankOfflineTest, LoaderCompletesOnceWithEverythingEmpty) {
  int completions = 0;
  {
    RankDataLoader loader;  // may go away while its batch runs
    loader.Execute([&] { ++completions; });
  }
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(LeaderData::StageRankData.empty());
  EXPECT_FALSE(LeaderData::MyStageRankData);
  EXPECT_FALSE(LeaderData::MyDamageRankData);
  EXPECT_FALSE(LeaderData::MyCatRankData);
  EXPECT_TRUE(LeaderData::RankingData.players.empty());
  Frames(300);  // the cat re-submit (no own cat entry) runs too, without completing the batch again
  EXPECT_EQ(completions, 1);
}
