// The in-memory boards against the database: after a seeded series of writes, removals and resets every
// board equals an ORDER BY over the table, on SQLite and PostgreSQL, and on PostgreSQL a second process
// follows through the notifications, also when its listen connection is cut midway.

#include "backend/ranking/Leaderboards.h"
#include "backend/routes/LeaderboardAnswers.h"
#include "backend/routes/RequestBody.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/backend/TestDatabase.h"

using namespace backend;
using testing_backend::TestDatabase;

namespace {
const std::vector<StatisticDefinition> kStatistics = {{"StageRank", Aggregation::Max, 5000},
                                                      {"CatLvRank", Aggregation::Last, INT32_MAX}};

// The board as (player, value) in order, and the same read by the plain indexed query.
std::vector<std::pair<std::string, int32_t>> BoardOrder(const Leaderboards& boards, const std::string& name) {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const auto& e : boards.Board(name)->All()) out.emplace_back(e.playerId, e.value);
  return out;
}
std::vector<std::pair<std::string, int32_t>> TableOrder(Storage& storage, const std::string& name) {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const auto& r : storage.QueryStatisticsTop(name, 0, 1'000'000)) out.emplace_back(r.playerId, r.value);
  return out;
}

// Waits (bounded) until the condition holds.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// A seeded mix of writes (ties in value and time included), removals, account removals and one reset.
void Churn(Leaderboards& boards, uint32_t seed, int steps) {
  std::mt19937 rng(seed);
  for (int i = 0; i < steps; ++i) {
    std::string player = "P" + std::to_string(rng() % 40);
    const auto& d = kStatistics[rng() % kStatistics.size()];
    int op = static_cast<int>(rng() % 20);
    if (op < 15) {
      boards.Submit(player, {{d.name, static_cast<int32_t>(rng() % 30), d.aggregation}}, 1000 + (rng() % 5));
    } else if (op < 18) {
      boards.Remove(d.name, player);
    } else if (op < 19) {
      boards.RemovePlayer(player);
    } else if (i == steps / 2) {
      boards.Reset(d.name);
    }
  }
}

void KillListenConnection(int nth) {
  PGconn* c = PQconnectdb(testing_backend::PostgresAddress());
  std::string sql =
      "SELECT pg_terminate_backend(pid) FROM (SELECT pid FROM pg_stat_activity WHERE application_name LIKE "
      "'idlecats-listen-%' ORDER BY backend_start DESC LIMIT 1 OFFSET " + std::to_string(nth) + ") AS listen";
  PQclear(PQexec(c, sql.c_str()));
  PQfinish(c);
}
}  // namespace

// A kept top answer stays true while the version reads the same: only changes that touch the first
// tracked positions move it.
TEST(RankBoardTopVersion, MovesOnlyForChangesThatTouchTheTrackedTop) {
  PlayerIds ids;
  RankBoard board(ids);
  std::vector<StatisticRow> rows;
  for (int i = 0; i < 150; ++i) rows.push_back({"StageRank", "P" + std::to_string(i), 1000 - i, 0, i + 1});
  board.Load(rows);
  int64_t seq = 1000;
  auto write = [&](const std::string& player, int32_t value) {
    StatisticChange c;
    c.kind = StatisticChange::Kind::Write;
    c.row = {"StageRank", player, value, 0, ++seq};
    return c;
  };
  auto removal = [&](const std::string& player) {
    StatisticChange c;
    c.kind = StatisticChange::Kind::Remove;
    c.row = {"StageRank", player, 0, 0, ++seq};
    return c;
  };
  struct Case {
    const char* what;
    StatisticChange change;
    bool moves;
  } cases[] = {
      {"a value far below the top", write("P140", 860), false},
      {"a newcomer below the top", write("new-low", 1), false},
      {"a removal below the top", removal("P120"), false},
      {"one from below climbs in", write("P130", 2000), true},
      {"a value inside the top", write("P5", 996), true},
      {"one drops out of the top", write("P0", 2), true},
      {"a removal inside the top", removal("P50"), true},
  };
  for (const auto& c : cases) {
    const uint64_t before = board.topVersion();
    uint64_t read = 0;
    ASSERT_TRUE(board.Apply(c.change)) << c.what;
    board.Top(0, 100, &read);
    EXPECT_EQ(board.topVersion() != before, c.moves) << c.what;
    EXPECT_EQ(read, board.topVersion()) << c.what;
  }
}

// The answer written as text reads byte for byte as the JSON answer built as a tree, odd names included.
TEST(LeaderboardResponse, IsByteForByteTheTreeBuiltAnswer) {
  TestDatabase db("sqlite");
  auto storage = OpenStorage(db.address(), 1);
  const std::vector<std::pair<std::string, std::string>> players = {
      {"P1", "\"quoted\\"}, {"P2", "고양이"}, {"P3", std::string("bad\xff\xfe") + "\x01"}, {"P4", ""}};
  std::vector<BoardEntry> entries;
  for (const auto& [id, name] : players) {
    testing_backend::CreateAccount(*storage, id);
    if (!name.empty()) storage->SetDisplayName(id, name);
    entries.push_back({static_cast<int64_t>(entries.size()), id, 7 - static_cast<int32_t>(entries.size())});
  }
  entries.push_back({4, "no-account", 0});
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries) {
    std::string name;
    for (const auto& [id, n] : players)
      if (id == e.playerId) name = n;
    list.push_back({{"Position", e.position}, {"PlayFabId", e.playerId}, {"DisplayName", name}, {"StatValue", e.value}});
  }
  EXPECT_EQ(LeaderboardResponse(*storage, entries).body, Ok({{"Leaderboard", list}}).body);
  EXPECT_EQ(LeaderboardResponse(*storage, {}).body, Ok({{"Leaderboard", nlohmann::json::array()}}).body);
}

class LeaderboardsTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    REQUIRE_DATABASE(db_);
    // The ranked players hold accounts: a statistic is written only for an account that exists.
    auto storage = OpenStorage(db_.address(), 1);
    for (int i = 0; i < 40; ++i) testing_backend::CreateAccount(*storage, "P" + std::to_string(i));
  }
  TestDatabase db_{GetParam()};
};

TEST_P(LeaderboardsTest, BoardsEqualTheOrderedTableAfterWritesRemovalsAndResets) {
  auto storage = OpenStorage(db_.address(), 2);
  Leaderboards boards(*storage, kStatistics);
  boards.Start(0);
  Churn(boards, 20260101, 600);
  for (const auto& d : kStatistics) {
    EXPECT_EQ(BoardOrder(boards, d.name), TableOrder(*storage, d.name)) << d.name;
    // Ranks agree with the count over the index.
    for (const auto& e : boards.Board(d.name)->All())
      ASSERT_EQ(storage->QueryStatisticPosition(d.name, e.playerId), e.position) << d.name << " " << e.playerId;
  }
  // A fresh start builds the same boards from the table.
  Leaderboards rebuilt(*storage, kStatistics);
  rebuilt.Start(0);
  for (const auto& d : kStatistics) EXPECT_EQ(BoardOrder(rebuilt, d.name), BoardOrder(boards, d.name)) << d.name;
}

TEST_P(LeaderboardsTest, AnotherProcessFollowsWritesAndSurvivesALostListenLink) {
  if (GetParam() != "postgres") GTEST_SKIP() << "a SQLite file belongs to one server";
  auto storageA = OpenStorage(db_.address(), 2);
  auto storageB = OpenStorage(db_.address(), 2);
  Leaderboards a(*storageA, kStatistics), b(*storageB, kStatistics);
  a.Start(0);
  b.Start(0);
  Churn(a, 7, 250);
  KillListenConnection(0);  // the newer listen connection: b's
  Churn(a, 8, 250);
  Churn(b, 9, 100);         // b writes too; a hears of it
  for (const auto& d : kStatistics) {
    auto table = TableOrder(*storageA, d.name);
    EXPECT_TRUE(Eventually([&] { return BoardOrder(b, d.name) == table; })) << "b lags on " << d.name;
    EXPECT_TRUE(Eventually([&] { return BoardOrder(a, d.name) == table; })) << "a lags on " << d.name;
  }
}

TEST_P(LeaderboardsTest, AnOperatorRemovalFromAnotherProcessReachesTheRunningBoard) {
  auto storage = OpenStorage(db_.address(), 2);
  Leaderboards running(*storage, kStatistics);
  running.Start(20);
  running.Submit("P1", {{"StageRank", 10, Aggregation::Max}}, 1);
  running.Submit("P2", {{"StageRank", 20, Aggregation::Max}}, 1);
  auto operatorStorage = OpenStorage(db_.address(), 1);  // what `idlecats-server admin` opens
  ASSERT_TRUE(operatorStorage->RemoveStatistic("StageRank", "P2"));
  EXPECT_TRUE(Eventually([&] { return BoardOrder(running, "StageRank") == TableOrder(*storage, "StageRank"); }));
  EXPECT_EQ(running.Board("StageRank")->size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardsTest, ::testing::Values("sqlite", "postgres"), testing_backend::BackendName);
