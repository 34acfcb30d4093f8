// The damage-rank dungeon: the packed score of a run's total, the unkillable boss counting hits only while
// the battle plays, the gauge's top ten, and the score submitted to "DamageRank" and read back through the
// server in-process.

#include "stages/Monster_DungeonRank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "foundation/FormatHelper.h"
#include "server/LeaderData.h"
#include "stages/StageSpawn_DungeonDamageRank.h"
#include "stages/TimeGauge_DungeonDamageRank.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "tests/stages/DungeonBattleScene.h"
#include "ui/AlarmPopup.h"

namespace {

// The score is the exponent times 1,000,000 plus the mantissa times 100,000: 1.5e7 gives 7,000,000
// + 150,000. The mantissa stays below 10 and adds less than a million, so a higher exponent
// outranks any mantissa. For 5e2147 the sum is 2,147,500,000, above the int limit of
// 2,147,483,647, and is clamped.
TEST(DamageRankScore, TotalsPackAsMantissaAndExponentAndClampToTheIntRange) {
  struct Case {
    engine::BigDouble total;
    int score;
    bool warned;
  } cases[] = {
      {engine::BigDouble(0), 0, false},
      {engine::BigDouble::NaN(), 0, false},
      {engine::BigDouble::PositiveInfinity(), 0, false},
      {engine::BigDouble(0.5), 0, false},
      {engine::BigDouble(1.5e7), 7'150'000, false},
      {engine::BigDouble(1.0, 2147), 2'147'100'000, false},
      {engine::BigDouble(1.0, 2200), 2'147'100'000, false},  // exponents above 2147 count as 2147
      {engine::BigDouble(5.0, 2147), std::numeric_limits<int>::max(), true},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the clamp warning of one total from counting for another.
    engine::LogCapture log;
    EXPECT_EQ(Monster_DungeonRank::ScoreOf(c.total), c.score) << c.total.ToString();
    EXPECT_EQ(log.Contains("랭킹 점수가 int 범위를 초과하여 클램핑됨: 2147500000 → 2147483647"), c.warned)
        << c.total.ToString();
  }
}

// The board stores packed scores but shows damage: 7,150,000 is unpacked to 1.5e7 before it is
// formatted.
TEST(DamageRankGauge, TheBoardShowsAtMostTenLinesOrSaysItHasNone) {
  ShippedTexts texts;
  EXPECT_EQ(TimeGauge_DungeonDamageRank::RankLines({}), "랭킹 데이터가 없습니다.\n");
  std::vector<RankData> board;
  // Twelve entries are two more than the gauge shows. Ranks start at 1 and names at 0, so the last
  // visible line is rank 10 with cat9.
  for (int i = 0; i < 12; ++i) board.push_back({i + 1, "id" + std::to_string(i), 7'150'000, "cat" + std::to_string(i)});
  const std::string three = TimeGauge_DungeonDamageRank::RankLines({board.begin(), board.begin() + 3});
  EXPECT_EQ(three, "1등  cat0  " + FormatHelper::Format(engine::BigDouble(1.5e7), 2, true) + "\n2등  cat1  " +
                       FormatHelper::Format(engine::BigDouble(1.5e7), 2, true) + "\n3등  cat2  " +
                       FormatHelper::Format(engine::BigDouble(1.5e7), 2, true) + "\n");
  const std::string twelve = TimeGauge_DungeonDamageRank::RankLines(board);
  EXPECT_EQ(std::count(twelve.begin(), twelve.end(), '\n'), 10);
  EXPECT_NE(twelve.find("10등  cat9  "), std::string::npos);
  EXPECT_EQ(twelve.find("11등"), std::string::npos);
}

// Runs a whole damage-rank battle in a scene without a server. The leader data is static, so it is
// cleared once the scene that may still read it is gone.
class DamageRankRunTest : public ::testing::Test {
 protected:
  void SetUp() override { battle = std::make_unique<DungeonBattleScene>(Dev::StageType::DungeonDamageRank); }
  void TearDown() override {
    battle.reset();
    LeaderData::Clear();
  }
  // Searches the live spawn list and returns null when no rank boss is in it, so callers assert on
  // the result before using it.
  Monster_DungeonRank* Boss() {
    for (const engine::Ref<Monster>& m : battle->scene->spawns->monsters)
      if (auto* boss = dynamic_cast<Monster_DungeonRank*>(m.get())) return boss;
    return nullptr;
  }
  std::unique_ptr<DungeonBattleScene> battle;
};

TEST_F(DamageRankRunTest, TheBossCountsHitsWhilePlayingStaysUnkillableAndShowsTheTotal) {
  // The board is filled before the battle starts, so that the gauge has a line to show when it is
  // set up.
  LeaderData::DamageRankData = {{1, "p1", 7'150'000, "Tabby"}};
  std::vector<engine::BigDouble> raised;
  // The listener writes to a local vector, so it has to be removed before this test returns.
  auto heard = EventManager::Instance()->DungeonCandyTotalDamage.AddListener(
      battle->scene->spawns, [&raised](const engine::BigDouble& v) { raised.push_back(v); });
  battle->Start<StageSpawn_DungeonDamageRank>();
  battle->scene->Seconds(1);
  Monster_DungeonRank* boss = Boss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->transform().position(), StageSpawn_DungeonDamageRank::kBossPosition);
  EXPECT_EQ(boss->monsterAttackManager.get(), nullptr) << "the boss never strikes";
  auto gauges = engine::FindObjectsOfType<TimeGauge_DungeonDamageRank>();
  ASSERT_EQ(gauges.size(), 1u);
  EXPECT_EQ(gauges[0]->Limit(), 30);
  EXPECT_EQ(gauges[0]->rankText->text(), TimeGauge_DungeonDamageRank::RankLines(LeaderData::DamageRankData));

  // Two hits of 1e300 add up to 2e300, and each raises the event with the running total, not with
  // its own damage. The health is infinite, so no sum of hits brings it down.
  DungeonBattleScene::Hit(*boss, 1e300);
  DungeonBattleScene::Hit(*boss, 1e300);
  battle->scene->Frames(2);
  EXPECT_EQ(boss->TotalDamage(), engine::BigDouble(2e300));
  EXPECT_TRUE(boss->hp.IsInfinity() && !boss->hp.IsNegative());
  EXPECT_FALSE(boss->isDie);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised.back(), engine::BigDouble(2e300));
  EXPECT_EQ(gauges[0]->damageText->text(), FormatHelper::Format(engine::BigDouble(2e300), 2, true));

  // From here on hits must change neither the total nor the number of events; otherwise a late
  // projectile could still raise the score.
  Dev::IsPlay = false;  // the time-out or the exit
  DungeonBattleScene::Hit(*boss, 5);
  battle->scene->Frames(2);
  EXPECT_EQ(boss->TotalDamage(), engine::BigDouble(2e300)) << "a hit after play stopped is not counted";
  EXPECT_EQ(raised.size(), 2u);
  EventManager::Instance()->DungeonCandyTotalDamage.RemoveListener(heard);
}

// Leaving the stage does two things: it sends the score and removes the boss from the scene and
// the spawn list.
TEST_F(DamageRankRunTest, LeavingSubmitsTheScoreAndDestroysTheBoss) {
  battle->Start<StageSpawn_DungeonDamageRank>();
  battle->scene->Seconds(1);
  Monster_DungeonRank* boss = Boss();
  ASSERT_NE(boss, nullptr);
  // This reference turns false when its object is destroyed, whereas the plain boss pointer would
  // be left dangling and could not be tested.
  const engine::Ref<engine::GameObject> object(boss->gameObject());
  engine::LogCapture log;  // no server here: the submission fails and is logged
  boss->StageMove(StageData(Dev::StageFlowType::DungeonDamageRank_End));
  battle->scene->Frames(2);
  EXPECT_FALSE(object) << "destroyed, not pooled";
  EXPECT_TRUE(battle->scene->spawns->monsters.empty());
  // The submission outlives the boss, so time is run on until its failure has reached the log.
  battle->scene->Seconds(3);
  EXPECT_TRUE(log.Contains("DamageRank")) << "the submission was sent for the damage board";
}

// The base tears the server down first; after that the board and the last alarm, both static, are
// cleared for the tests that follow.
class DamageRankSubmitTest : public EmbeddedServerFixture {
 protected:
  void TearDown() override {
    EmbeddedServerFixture::TearDown();
    LeaderData::Clear();
    AlarmPopup::ClearLastShown();
  }
};

// Follows one score through the whole exchange: submit it, read the board back, raise the refresh
// event once and show the announcement.
TEST_F(DamageRankSubmitTest, TheScoreIsSubmittedReadBackAndAnnounced) {
  AlarmPopup::ClearLastShown();
  int refreshes = 0;
  auto heard = EventManager::Instance()->event_SlotUpgradeEvent.AddListener(
      CoroutineRunner::Instance(), [&refreshes] { ++refreshes; });
  // A total of 0 is also submitted and announced, but the player need not have an entry
  // afterwards, so the entry is required only for the second score.
  for (int score : {0, 7'150'000}) {
    SCOPED_TRACE(score);
    const int before = refreshes;
    CoroutineRunner::Instance()->RunCoroutine(Monster_DungeonRank::Rank(score));
    Frames(400);
    EXPECT_EQ(refreshes, before + 1);
    ASSERT_TRUE(LeaderData::MyDamageRankData.has_value() || score == 0);
    ASSERT_TRUE(AlarmPopup::LastShown().has_value());
    EXPECT_EQ(AlarmPopup::LastShown()->text, "공격력 랭킹 갱신");
  }
  // Two submissions leave one line on the board, since a player has a single entry; it holds the
  // higher and later score.
  ASSERT_EQ(LeaderData::DamageRankData.size(), 1u);
  EXPECT_EQ(LeaderData::DamageRankData[0].Score, 7'150'000);
  EXPECT_EQ(LeaderData::DamageRankData[0].PlayFabId, playerId_);
  EXPECT_EQ(LeaderData::MyDamageRankData->Score, 7'150'000);
  EventManager::Instance()->event_SlotUpgradeEvent.RemoveListener(heard);
}

}  // namespace
