// The statistics routes over HTTP on both databases: order, ties and both aggregations, windows at the top,
// middle and bottom, the player without a value, refused input with its code, and the operator's routes.

#include <gtest/gtest.h>

#include "backend/ranking/Leaderboards.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using namespace testing_backend;

namespace {
// Drives the ranking routes over HTTP with several players and compares whole boards with the
// expected order. Submit writes one value, Top and Around fetch a window, and Read turns the reply
// into (player, value) pairs while checking the status and the positions. Ties depend on when a
// value was written, so the tests move the server's clock themselves between submissions. The
// later tests add the operator's routes, and a second storage connection that changes names
// without the server knowing.
class StatisticsRoutesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Without a PostgreSQL address the test is skipped here, before a client exists.
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
  }
  // A new player (named "N-<id>") and their ticket.
  std::pair<std::string, std::string> Player(const std::string& customId) {
    auto [id, ticket] = server_.NewPlayer(*client_, customId);
    return {id, ticket};
  }
  Reply Submit(const std::string& ticket, const std::string& name, json value) {
    return client_->Post("/Client/UpdatePlayerStatistics",
                         json{{"Statistics", json::array({{{"StatisticName", name}, {"Value", value}}})}}, ticket);
  }
  // (player, value) of a board read, best first, positions checked to count up from `first`.
  std::vector<std::pair<std::string, int>> Read(const Reply& r, int first = 0) {
    std::vector<std::pair<std::string, int>> out;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one. The early return then keeps a failed reply from being read as a
    // board.
    EXPECT_EQ(r.status, 200) << r.body;
    if (r.status != 200) return out;
    for (const auto& e : r.data().at("Leaderboard")) {
      // out.size() is the number of entries already taken. With first = 8, the two entries must
      // carry positions 8 and 9.
      EXPECT_EQ(e.at("Position").get<int>(), first + static_cast<int>(out.size()));
      out.emplace_back(e.at("PlayFabId").get<std::string>(), e.at("StatValue").get<int>());
    }
    return out;
  }
  Reply Top(const std::string& ticket, const std::string& name, int start, int count) {
    return client_->Post("/Client/GetLeaderboard",
                         json{{"StatisticName", name}, {"StartPosition", start}, {"MaxResultsCount", count}}, ticket);
  }
  Reply Around(const std::string& ticket, const std::string& name, int count) {
    return client_->Post("/Client/GetLeaderboardAroundPlayer", json{{"StatisticName", name}, {"MaxResultsCount", count}},
                         ticket);
  }
  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
};
}  // namespace

TEST_P(StatisticsRoutesTest, OrderTiesAndAggregations) {
  auto [a, ta] = Player("a");
  auto [b, tb] = Player("b");
  auto [c, tc] = Player("c");
  // Each step: who submits what, at which moment; then the expected board of that statistic.
  struct Step {
    // The rows point at the ids and tickets, since the ids are known only once the players are
    // made. board is the full expected content of this row's statistic, not of both.
    const std::string* ticket;
    const char* statistic;
    int value;
    std::vector<std::pair<const std::string*, int>> board;
  } steps[] = {
      {&ta, "StageRank", 5, {{&a, 5}}},
      {&tb, "StageRank", 5, {{&a, 5}, {&b, 5}}},           // a tie: the earlier one first
      {&ta, "StageRank", 3, {{&a, 5}, {&b, 5}}},           // keeps the best
      {&tb, "StageRank", 5, {{&a, 5}, {&b, 5}}},           // the same value keeps its earlier time
      {&tc, "StageRank", 0, {{&a, 5}, {&b, 5}, {&c, 0}}},  // 0 is a value
      {&tc, "StageRank", 9, {{&c, 9}, {&a, 5}, {&b, 5}}},
      {&ta, "CatLvRank", 50, {{&a, 50}}},
      {&tb, "CatLvRank", 40, {{&a, 50}, {&b, 40}}},
      {&ta, "CatLvRank", 30, {{&b, 40}, {&a, 30}}},        // keeps the latest
  };
  for (const auto& s : steps) {
    // Each submission gets its own moment, so equal values are ordered by time: a's 5 is written
    // 10 ms before b's and stays ahead of it.
    server_.Advance(std::chrono::milliseconds(10));
    ASSERT_EQ(Submit(*s.ticket, s.statistic, s.value).status, 200);
    // Swaps the pointers for the real ids so the two lists can be compared directly.
    std::vector<std::pair<std::string, int>> want;
    for (auto& [who, v] : s.board) want.emplace_back(*who, v);
    EXPECT_EQ(Read(Top(ta, s.statistic, 0, 100)), want) << s.statistic << " after " << s.value;
  }
  // Same value and same moment: the player id decides.
  auto [d, td] = Player("d");
  auto [e, te] = Player("e");
  // The clock is not advanced between these two submissions, so neither value nor time can
  // separate them.
  ASSERT_EQ(Submit(td, "DamageRank", 77).status, 200);
  ASSERT_EQ(Submit(te, "DamageRank", 77).status, 200);
  auto tied = Read(Top(ta, "DamageRank", 0, 10));
  ASSERT_EQ(tied.size(), 2u);
  // The ids are assigned at login, so the test works out which one sorts first instead of assuming
  // that d does.
  EXPECT_EQ(tied[0].first, std::min(d, e));
}

TEST_P(StatisticsRoutesTest, WindowsAtTheTopMiddleAndBottom) {
  std::vector<std::pair<std::string, std::string>> players;
  // The values run from 100 down to 91, so a player's index is also the expected position.
  for (int i = 0; i < 10; ++i) {
    players.push_back(Player("w" + std::to_string(i)));
    server_.Advance(std::chrono::milliseconds(1));
    ASSERT_EQ(Submit(players.back().second, "StageRank", 100 - i).status, 200);  // player i at position i
  }
  auto [none, tn] = Player("no-value");
  // The window is centred on the player and moved to stay full at the ends. For player 5, a count
  // of 5 gives positions 3 to 7, and a count of 4 gives 4 to 7, with the spare place below the
  // player. Player 9 with a count of 5 gets 5 to 9, and with 100 the whole board of 10.
  struct Case {
    int player, count, firstPosition, size;
  } cases[] = {{0, 1, 0, 1}, {0, 5, 0, 5}, {5, 1, 5, 1}, {5, 5, 3, 5}, {5, 4, 4, 4}, {9, 5, 5, 5}, {9, 100, 0, 10}};
  for (const auto& c : cases) {
    auto window = Read(Around(players[c.player].second, "StageRank", c.count), c.firstPosition);
    ASSERT_EQ(window.size(), static_cast<size_t>(c.size)) << c.player << "/" << c.count;
    // The index inside the window is the position minus the window's start: player 5 in a window
    // from 3 is entry 2.
    EXPECT_EQ(window[c.player - c.firstPosition].first, players[c.player].first);
  }
  // Having no value is not an error: Read requires status 200 and the list is empty. The same
  // holds below for a start past the last position, while a start at 8 returns only positions 8
  // and 9.
  EXPECT_TRUE(Read(Around(tn, "StageRank", 1)).empty());
  EXPECT_EQ(Read(Top(tn, "StageRank", 8, 5), 8).size(), 2u);
  EXPECT_TRUE(Read(Top(tn, "StageRank", 10, 5)).empty());
  // Another player's window is not to be had.
  auto other = client_->Post("/Client/GetLeaderboardAroundPlayer",
                             json{{"StatisticName", "StageRank"}, {"PlayFabId", players[0].first}}, tn);
  EXPECT_EQ(other.errorCode(), 1102);
}

TEST_P(StatisticsRoutesTest, BadInputIsRefusedWithItsCodeAndChangesNothing) {
  auto [p, t] = Player("bad");
  ASSERT_EQ(Submit(t, "StageRank", 7).status, 200);
  // The entries are valid one by one; eleven in one request are refused for their number alone.
  json many = json::array();
  for (int i = 0; i < 11; ++i) many.push_back({{"StatisticName", "StageRank"}, {"Value", 1}});
  // The codes tell the reasons apart: 2147483648 is one more than a 32-bit signed integer holds
  // and shares its code with the fraction 1.5, while 5001 fits the type but is too high for
  // StageRank. A missing name has a code of its own.
  struct Case {
    const char* path;
    json body;
    int code;
  } cases[] = {
      {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", -1}}}}}, 1131},
      {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "Nope"}, {"Value", 1}}}}}, 1130},
      {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", 5001}}}}}, 1132},
      {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "DamageRank"}, {"Value", 2147483648LL}}}}}, 1133},
      {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "DamageRank"}, {"Value", 1.5}}}}}, 1133},
      {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"Value", 1}}}}}, 1000},
      {"/Client/UpdatePlayerStatistics", {{"Statistics", many}}, 1134},
      // A good entry beside a bad one is not written either.
      {"/Client/UpdatePlayerStatistics",
       {{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", 9}}, {{"StatisticName", "StageRank"}, {"Value", -3}}}}},
       1131},
      {"/Client/GetLeaderboard", {{"StatisticName", "StageRank"}, {"StartPosition", -1}}, 1135},
      {"/Client/GetLeaderboard", {{"StatisticName", "StageRank"}, {"MaxResultsCount", 0}}, 1135},
      {"/Client/GetLeaderboard", {{"StatisticName", "StageRank"}, {"MaxResultsCount", 101}}, 1135},
      {"/Client/GetLeaderboard", {{"MaxResultsCount", 10}}, 1000},
      {"/Client/GetLeaderboard", {{"StatisticName", "Nope"}}, 1130},
      {"/Client/GetLeaderboardAroundPlayer", {{"StatisticName", "StageRank"}, {"MaxResultsCount", 101}}, 1135},
  };
  for (const auto& c : cases) {
    auto r = client_->Post(c.path, c.body, t);
    EXPECT_EQ(r.errorCode(), c.code) << c.path << " " << c.body.dump();
    // A refusal has to be a 4xx answer; a 5xx would mean that the input had caused a server error.
    EXPECT_GE(r.status, 400) << r.body;
    EXPECT_LT(r.status, 500) << r.body;
  }
  // StageRank keeps the best value, so the 9 sent beside the bad entry would have replaced the 7
  // if the request had been written in part.
  EXPECT_EQ(Read(Around(t, "StageRank", 1)), (std::vector<std::pair<std::string, int>>{{p, 7}}));
  // No ticket is sent here, which has a different code from a request that is not allowed.
  EXPECT_EQ(client_->Post("/Client/GetLeaderboard", json{{"StatisticName", "StageRank"}}).errorCode(), 1100);
}

TEST_P(StatisticsRoutesTest, OperatorShowsRemovesResetsAndRunsTheJob) {
  auto [p, t] = Player("op-1");
  auto [q, tq] = Player("op-2");
  ASSERT_EQ(Submit(t, "StageRank", 3).status, 200);
  ASSERT_EQ(Submit(tq, "StageRank", 4).status, 200);
  ASSERT_EQ(Submit(tq, "CatLvRank", 60).status, 200);
  // Operator calls send an empty ticket and identify themselves by the header alone.
  auto op = [&](const char* path, json body) {
    return client_->Post(path, body.dump(), "", {{"X-Operator-Key", kOperatorKey}});
  };
  // The operator may ask for 1000 entries, where the player's route refuses 101.
  EXPECT_EQ(Read(op("/Server/GetLeaderboard", {{"StatisticName", "StageRank"}, {"MaxResultsCount", 1000}})).size(), 2u);
  EXPECT_EQ(client_->Post("/Server/GetLeaderboard", json{{"StatisticName", "StageRank"}}).errorCode(), 1102);
  // Removing the same value twice is no failure; the second answer only says that nothing was
  // there.
  EXPECT_TRUE(op("/Server/RemovePlayerStatistic", {{"StatisticName", "StageRank"}, {"PlayFabId", q}}).data()["Removed"]);
  EXPECT_FALSE(op("/Server/RemovePlayerStatistic", {{"StatisticName", "StageRank"}, {"PlayFabId", q}}).data()["Removed"]);
  EXPECT_EQ(Read(Top(t, "StageRank", 0, 10)), (std::vector<std::pair<std::string, int>>{{p, 3}}));
  // The job has to run between the removal and the reset for these counts: only p is left in
  // StageRank, and only q has a CatLvRank value.
  auto job = op("/Server/RunRankingJob", json::object());
  ASSERT_EQ(job.status, 200) << job.body;
  EXPECT_EQ(job.data()["StagePlayers"], 1);
  EXPECT_EQ(job.data()["CatPlayers"], 1);
  ASSERT_EQ(op("/Server/ResetStatistic", {{"StatisticName", "StageRank"}}).status, 200);
  EXPECT_TRUE(Read(Top(t, "StageRank", 0, 10)).empty());
  // Called on the server object directly, not over HTTP. The result is the number of values
  // removed: q's StageRank entry is already gone, so only CatLvRank is left to count.
  EXPECT_EQ(server_.server->leaderboards().RemovePlayer(q), 1u);  // the account-deletion path
  EXPECT_TRUE(Read(Top(t, "CatLvRank", 0, 10)).empty());
}

// The top answer is kept as text: a name changed behind this server's back (another process) shows once a
// second has passed or the top changes; a name changed through this server shows at once.
TEST_P(StatisticsRoutesTest, TheTopAnswerIsKeptUntilTheTopANameOrASecondMoves) {
  auto [a, ta] = Player("keep-a");
  auto [b, tb] = Player("keep-b");
  ASSERT_EQ(Submit(ta, "StageRank", 20).status, 200);
  ASSERT_EQ(Submit(tb, "StageRank", 10).status, 200);
  // The same window is requested every time, so each call can meet the kept answer. The reply is a
  // named local because the loop walks through JSON inside it.
  auto names = [&] {
    std::vector<std::string> out;
    const Reply reply = Top(ta, "StageRank", 0, 100);
    for (const auto& e : reply.data().at("Leaderboard")) out.push_back(e.at("DisplayName"));
    return out;
  };
  const auto before = names();
  ASSERT_EQ(before.size(), 2u);
  // A second connection to the same database stands in for another process: the server gets no
  // notice of what is written through it.
  auto elsewhere = backend::OpenStorage(server_.db.address(), 1);
  ASSERT_EQ(elsewhere->SetDisplayName(a, "Zed"), backend::DisplayNameOutcome::Ok);
  EXPECT_EQ(names(), before) << "kept";
  EXPECT_EQ(Read(Top(ta, "StageRank", 0, 1)).size(), 1u) << "another window is its own answer";
  // The clock has not moved since the first read, so exactly 1000 ms must be enough for the kept
  // answer to lapse.
  server_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(names(), (std::vector<std::string>{"Zed", before[1]})) << "a second later";
  // The new name alone would stay hidden, as the clock stands still. Raising b from 10 to 30
  // passes a's 20, which changes the top and brings in the name as well.
  ASSERT_EQ(elsewhere->SetDisplayName(b, "Yo"), backend::DisplayNameOutcome::Ok);
  ASSERT_EQ(Submit(tb, "StageRank", 30).status, 200);
  EXPECT_EQ(names(), (std::vector<std::string>{"Yo", "Zed"})) << "the top moved";
  // Neither the clock nor the board moves here, so only the rename through the server can refresh
  // the answer.
  ASSERT_EQ(client_->Post("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "Kit"}}, ta).status, 200);
  EXPECT_EQ(names(), (std::vector<std::string>{"Yo", "Kit"})) << "renamed here";
}

// Runs every TEST_P above once on each database, with BackendName supplying the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Backends, StatisticsRoutesTest, ::testing::Values("sqlite", "postgres"), BackendName);
