// The daily ranking rewards against the server in-process: what the stored date says at start, a claim
// (granted into the mail box, the date written), a second claim the same run, a failed grant, and the check
// after midnight that offers the reward again.

#include "rewards/RankRewardManager.h"

#include <gtest/gtest.h>

#include "foundation/Admin.h"
#include "platform/PlayFabSettings.h"
#include "rewards/KeptGrants.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

// Runs the ranking reward manager against an in-process server whose clock starts one minute
// before midnight in Korea. The tests prepare the server through Store and Place, then call Start,
// which reads the stored dates, and then claim with GetReward. A claim is answered only after some
// frames, so each result is read after a wait. Outcomes are checked on both sides: the manager's
// flags, and the server's mail and stored date.
constexpr int64_t kHourMs = 3600LL * 1000;

class RankRewardTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    // The counter is static and would otherwise carry over from one test to the next.
    RankRewardManager::granted = 0;
    UseServerClock();
    // 2026-01-01 23:59:00 in Korea.
    serverMs_->store(kStartMs + 15 * kHourMs - 60 * 1000);
    engine::GameObject* go = engine::GameObject::Create("Managers");
    clock = go->AddComponent<TimeManager>();
    go->AddComponent<Admin>()->SetFirstStartCompleted(true);
    // Login is marked as done by hand.
    PlayFabLogin::Instance()->isSuccess = true;
    Frames(20);
    ASSERT_TRUE(clock->IsInitialized);
  }
  void TearDown() override {
    TimeManager::SetServerTimeSource(nullptr);
    EmbeddedServerFixture::TearDown();
  }
  void Store(const std::string& key, const std::string& value) {
    // Values are stored as JSON text, which is why the dates in these tests carry their own
    // quotes.
    server_->storage().UpdateUserData(playerId_, {{key, value}}, {}, "Private", serverMs_->load(), 1 << 20);
  }
  // The number is the StageRank statistic, not a position: 700 puts the player first. It writes
  // nothing for the damage ranking.
  void Place(int value) {
    server_->storage().UpdateStatistics(playerId_, {{"StageRank", value, backend::Aggregation::Last}}, serverMs_->load());
  }
  RankRewardManager* Start() {
    auto* manager = engine::GameObject::Create("RankRewardManager")->AddComponent<RankRewardManager>();
    // Waits at most 100 frames, so a manager that never initialises fails the check below instead
    // of hanging the run.
    for (int i = 0; i < 100 && !manager->isInit; ++i) rt_->Tick();
    EXPECT_TRUE(manager->isInit);
    return manager;
  }
  TimeManager* clock = nullptr;
};

TEST_F(RankRewardTest, TheStoredDateSaysWhetherTodaysRewardWasTaken) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool taken;
  } cases[] = {
      {"never claimed", std::nullopt, false},
      {"today", "\"2026-01-01\"", true},
      {"yesterday", "\"2025-12-31\"", false},
      {"unreadable", "\"yesterday\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) Store("DailyDamageRankReward", *c.stored);
    RankRewardManager* manager = Start();
    EXPECT_EQ(manager->IsDamageRankReward(), c.taken);
    EXPECT_FALSE(manager->IsStageRankReward());
    // The dot stays lit even when the damage reward is taken, since the stage reward is still on
    // offer.
    EXPECT_TRUE(manager->HasRedDot());
    EXPECT_EQ(manager->MidnightRunning(), c.taken) << "the midnight check starts with a reward taken today";
    engine::GameObject::Destroy(manager->gameObject());
    Frames(1);
  }
}

TEST_F(RankRewardTest, AClaimMailsThePlacesGemsOnceAndWritesTheDate) {
  Place(700);  // first place: 5,000 gems
  RankRewardManager* manager = Start();
  manager->GetReward(RankType::Stage, Dev::RewardType::Gem, BigDouble(5000));
  // The flag is set at once, before the server has answered. If the grant fails it is taken back,
  // as the refused claim below shows.
  EXPECT_TRUE(manager->IsStageRankReward());
  EXPECT_TRUE(manager->MidnightRunning()) << "a claim starts the midnight check";
  Frames(40);
  // The repeat comes after the first claim has gone through. It must add neither a mail nor a
  // grant.
  manager->GetReward(RankType::Stage, Dev::RewardType::Gem, BigDouble(5000));
  Frames(40);
  EXPECT_EQ(MailCount("스테이지랭킹보상 x 5.00K"), 1);
  EXPECT_EQ(RankRewardManager::granted, 1);
  EXPECT_EQ(Stored("DailyStageRankReward"), "\"2026-01-01\"");
}

// The server refuses more than the place pays: the claim is offered again and no date is written.
TEST_F(RankRewardTest, ARefusedGrantOffersTheClaimAgain) {
  Place(700);
  RankRewardManager* manager = Start();
  // First place pays 5,000, so 9,000 is refused.
  manager->GetReward(RankType::Stage, Dev::RewardType::Gem, BigDouble(9000));
  Frames(40);
  EXPECT_FALSE(manager->IsStageRankReward());
  EXPECT_EQ(Stored("DailyStageRankReward"), "<missing>");
  manager->GetReward(RankType::Damage, Dev::RewardType::Gem, BigDouble(500));
  Frames(40);
  EXPECT_FALSE(manager->IsDamageRankReward()) << "no place on the damage ranking";
  EXPECT_EQ(RankRewardManager::granted, 0);
}

TEST_F(RankRewardTest, AfterMidnightTheClaimIsOfferedAgainWithoutARestart) {
  Place(700);
  RankRewardManager* manager = Start();
  manager->GetReward(RankType::Stage, Dev::RewardType::Gem, BigDouble(5000));
  Frames(40);
  // Makes sure the first day's claim was completed and dated before the clocks move on.
  ASSERT_EQ(Stored("DailyStageRankReward"), "\"2026-01-01\"");
  // Past 00:00:01 of the next Korean day, on the game's clock and the server's.
  rt_->TickFor(62);
  // Counted from 23:59:00, 62 seconds lead to 00:00:02 or a little later. The server's clock is
  // moved separately, and without it the server would still be on the day already claimed.
  serverMs_->fetch_add(62 * 1000);
  Frames(40);
  EXPECT_FALSE(manager->IsStageRankReward());
  manager->GetReward(RankType::Stage, Dev::RewardType::Gem, BigDouble(5000));
  Frames(40);
  // The first day's mail is still in the box, so two in all means one new reward.
  EXPECT_EQ(MailCount("스테이지랭킹보상 x 5.00K"), 2) << "the next day's reward";
}

}  // namespace
