// The server as a process: acknowledged writes survive a kill, two servers share one PostgreSQL database,
// missing settings stop the start with exit code 2, and the operator commands work on the database.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <atomic>
#include <mutex>
#include <thread>

#include "tests/backend/ServerProcess.h"
#include "tests/backend/TestClient.h"
#include "tests/backend/TestDatabase.h"

using nlohmann::json;
using namespace testing_backend;

namespace {
// Given to every server that is meant to start; the admin commands below run without it.
const std::string kKeyEnv = "IDLECATS_OPERATOR_KEY=process-test-key";

// Creates the account on first use and returns the ticket that later requests pass to act as this
// player.
std::string Login(TestClient& c, const std::string& customId) {
  return c.Post("/Client/LoginWithCustomID", json{{"CustomId", customId}, {"CreateAccount", true}})
      .data()
      .at("SessionTicket");
}
}  // namespace

// Runs each test once for each backend named in the instantiation below. GoogleTest builds a new
// fixture for every test, so db_ is not shared between tests. Servers are locals of the test
// bodies, so they are killed before db_ is destroyed.
class ServerProcessTest : public ::testing::TestWithParam<std::string> {
 protected:
  // A skip raised here also keeps the test body from running.
  void SetUp() override {
    REQUIRE_SERVER_BINARY();
    REQUIRE_DATABASE(db_);
  }
  // Port 0 lets the system choose a free port, so several servers can run at once; callers read
  // the real one from p.port(). Every server started here in one test gets the same database
  // address.
  bool StartServer(ServerProcess& p) {
    return p.Start({"--listen", "127.0.0.1:0", "--threads", "4"}, {kKeyEnv, "IDLECATS_DATABASE=" + db_.address()});
  }
  TestDatabase db_{GetParam()};
};

// Six threads write through one server until it is killed under load, then a second server on the
// same database has to show what was acknowledged. The tickets from before the kill are used again
// afterwards, so sessions have to survive as well.
TEST_P(ServerProcessTest, EveryAcknowledgedWriteSurvivesAKill) {
  auto server = std::make_unique<ServerProcess>();
  ASSERT_TRUE(StartServer(*server));
  constexpr int kWriters = 6;
  std::vector<std::string> tickets;
  {
    TestClient c(server->port());
    for (int i = 0; i < kWriters; ++i) tickets.push_back(Login(c, "storm-" + std::to_string(i)));
  }
  // Each writer counts up one key and remembers the last value the server acknowledged.
  std::vector<int> acknowledged(kWriters, -1);
  std::vector<int> acknowledgedStatistic(kWriters, -1);  // the last submit acknowledged, which the rebuilt board holds
  // Counts completed rounds, each one a user data write and a statistic submit that were both
  // acknowledged.
  std::atomic<int> total{0};
  std::atomic<bool> stop{false};
  // Lets the wait below end when every writer has failed early, instead of spinning for a total
  // that can't be reached.
  std::atomic<int> alive{kWriters};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      TestClient c(server->port());
      for (int n = 0; !stop; ++n) {
        // Each round rewrites Counter and one of four 512-byte pads: n = 5 stores Counter "5" and
        // Pad1.
        auto r = c.Post("/Client/UpdateUserData",
                        json{{"Data", {{"Counter", std::to_string(n)}, {"Pad" + std::to_string(n % 4), std::string(512, 'p')}}}},
                        tickets[w]);
        if (r.status != 200) break;  // the kill
        // Recorded only after the 200. Each thread writes its own element, so no lock is needed,
        // and the join below makes the values visible to the main thread.
        acknowledged[w] = n;
        auto s = c.Post("/Client/UpdatePlayerStatistics",
                        json{{"Statistics", {{{"StatisticName", "CatLvRank"}, {"Value", n}}}}}, tickets[w]);
        if (s.status != 200) break;
        // Kept apart from the counter because the kill can fall between the two requests, leaving
        // 57 acknowledged for the counter and 56 for the statistic.
        acknowledgedStatistic[w] = n;
        ++total;
      }
      --alive;
    });
  }
  while (total < 300 && alive > 0) std::this_thread::yield();
  // The kill comes before stop is set, so that it hits a server with requests still in flight. The
  // other order would let the writers finish first.
  server->Kill(SIGKILL);
  stop = true;
  for (auto& t : writers) t.join();
  // Checked after the joins, because leaving the test with joinable threads would terminate the
  // whole program.
  ASSERT_GE(total, 300) << "the writers failed before the kill";

  server = std::make_unique<ServerProcess>();
  ASSERT_TRUE(StartServer(*server));
  TestClient c(server->port());
  for (int w = 0; w < kWriters; ++w) {
    auto r = c.Post("/Client/GetUserData", json{{"Keys", {"Counter"}}}, tickets[w]);
    ASSERT_EQ(r.status, 200) << r.body;
    // With 57 as the last acknowledged value, request 58 may have been in flight, so 57 and 58
    // both pass. 56 would be a lost write, and 59 can't have been sent.
    int stored = std::stoi(r.data()["Data"]["Counter"]["Value"].get<std::string>());
    // At least the last acknowledged value; one more when the kill came after the commit but before the answer.
    EXPECT_GE(stored, acknowledged[w]) << "writer " << w;
    EXPECT_LE(stored, acknowledged[w] + 1) << "writer " << w;
    auto board = c.Post("/Client/GetLeaderboardAroundPlayer", json{{"StatisticName", "CatLvRank"}}, tickets[w]);
    ASSERT_EQ(board.status, 200) << board.body;
    ASSERT_EQ(board.data()["Leaderboard"].size(), 1u) << "writer " << w;
    // The same bounds hold for the statistic, since a writer sends the next value only after the
    // previous one was acknowledged.
    int kept = board.data()["Leaderboard"][0]["StatValue"];
    EXPECT_GE(kept, acknowledgedStatistic[w]) << "writer " << w;
    EXPECT_LE(kept, acknowledgedStatistic[w] + 1) << "writer " << w;
  }
}

TEST_P(ServerProcessTest, TwoServersOnOneDatabaseServeTheSamePlayers) {
  if (GetParam() != "postgres") GTEST_SKIP() << "a SQLite file belongs to one server";
  ServerProcess a, b;
  ASSERT_TRUE(StartServer(a));
  ASSERT_TRUE(StartServer(b));
  TestClient ca(a.port()), cb(b.port());
  std::string ticket = Login(ca, "shared-player");
  // The ticket from one server is good on the other, and a write through one is read through the other.
  ASSERT_EQ(ca.Post("/Client/UpdateUserData", json{{"Data", {{"GameData", "from A"}}}}, ticket).status, 200);
  // There is no wait between the write and this read, so user data has to be visible on the other
  // server as soon as the write is acknowledged.
  auto r = cb.Post("/Client/GetUserData", json{{"Keys", {"GameData"}}}, ticket);
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.data()["Data"]["GameData"]["Value"], "from A");
  // The way back matters too: A has handled the old value itself and must not go on answering with
  // it.
  ASSERT_EQ(cb.Post("/Client/UpdateUserData", json{{"Data", {{"GameData", "from B"}}}}, ticket).status, 200);
  EXPECT_EQ(ca.Post("/Client/GetUserData", json{{"Keys", {"GameData"}}}, ticket).data()["Data"]["GameData"]["Value"],
            "from B");
  // A login on B of the same custom id finds the account A created.
  auto again = cb.Post("/Client/LoginWithCustomID", json{{"CustomId", "shared-player"}});
  // The second login leaves out CreateAccount, so it relies on the account that is already there.
  EXPECT_FALSE(again.data()["NewlyCreated"].get<bool>());
}

// Changes data with admin commands while a server is running, and reads each change back through
// that server without a restart or a wait.
TEST_P(ServerProcessTest, OperatorCommandsReachTheDatabase) {
  ServerProcess server;
  ASSERT_TRUE(StartServer(server));
  TestClient c(server.port());
  auto login = c.Post("/Client/LoginWithCustomID", json{{"CustomId", "admin-target"}, {"CreateAccount", true}});
  std::string id = login.data()["PlayFabId"], ticket = login.data()["SessionTicket"];
  // Only the database address is passed. Spawn strips inherited IDLECATS_ variables, so the
  // commands have to work without the operator key.
  std::vector<std::string> env = {"IDLECATS_DATABASE=" + db_.address()};
  EXPECT_EQ(ServerProcess::Run({"admin", "set-title-data", "MaintenanceGoogle", "true"}, env).exitCode, 0);
  EXPECT_EQ(ServerProcess::Run({"admin", "set-user-data", id, "Lock", "locked"}, env).exitCode, 0);
  EXPECT_EQ(c.Post("/Client/GetTitleData", json::object(), ticket).data()["Data"]["MaintenanceGoogle"], "true");
  EXPECT_EQ(c.Post("/Client/GetUserData", json{{"Keys", {"Lock"}}}, ticket).data()["Data"]["Lock"]["Value"], "locked");
  // Must run before the removal below, while the key still exists.
  auto shown = ServerProcess::Run({"admin", "get-user-data", id, "Lock"}, env);
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_NE(shown.output.find("locked"), std::string::npos) << shown.output;
  EXPECT_EQ(ServerProcess::Run({"admin", "remove-user-data", id, "Lock"}, env).exitCode, 0);
  EXPECT_EQ(ServerProcess::Run({"admin", "clear-title-data", "MaintenanceGoogle"}, env).exitCode, 0);
  EXPECT_EQ(c.Post("/Client/GetUserData", json{{"Keys", {"Lock"}}}, ticket).data()["Data"].size(), 0u);
  // Zero entries are expected because MaintenanceGoogle was the only title data this test stored.
  EXPECT_EQ(c.Post("/Client/GetTitleData", json::object(), ticket).data()["Data"].size(), 0u);
  EXPECT_NE(ServerProcess::Run({"admin", "get-user-data", "NOSUCHPLAYER"}, env).exitCode, 0);
  // What an operator stores is read by every player: bytes that are not UTF-8 are one line and exit code 2.
  auto notText = ServerProcess::Run({"admin", "set-title-data", "Notice", "caf\xc3"}, env);
  EXPECT_EQ(notText.exitCode, 2) << notText.output;
  EXPECT_NE(notText.output.find("UTF-8"), std::string::npos) << notText.output;
}

// Statistics and leaderboards across processes: a submit through one server is on the other's board within
// the client's 2 s settle, and the operator commands show, remove and reset what the servers serve.
TEST_P(ServerProcessTest, StatisticsReachEveryServerAndTheOperatorCommands) {
  ServerProcess a, b;
  ASSERT_TRUE(StartServer(a));
  // With SQLite only one server runs and cb is an alias for ca, so the same checks cover one
  // process. b is then never started, and its destructor has nothing to kill.
  bool two = GetParam() == "postgres";
  if (two) {
    ASSERT_TRUE(StartServer(b));
  }
  TestClient ca(a.port());
  std::unique_ptr<TestClient> cbHolder = two ? std::make_unique<TestClient>(b.port()) : nullptr;
  TestClient& cb = two ? *cbHolder : ca;
  auto login = ca.Post("/Client/LoginWithCustomID", json{{"CustomId", "ranked"}, {"CreateAccount", true}});
  std::string id = login.data()["PlayFabId"], ticket = login.data()["SessionTicket"];
  ASSERT_EQ(ca.Post("/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", 42}}}}}, ticket).status, 200);
  // Any answer other than a single entry with 42 counts as not there yet, so the loop below keeps
  // asking.
  auto seen = [&] {
    auto r = cb.Post("/Client/GetLeaderboardAroundPlayer", json{{"StatisticName", "StageRank"}}, ticket);
    return r.status == 200 && r.data()["Leaderboard"].size() == 1 && r.data()["Leaderboard"][0]["StatValue"] == 42;
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!seen() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Asks once more after the loop, so a board that caught up during the last sleep still passes.
  EXPECT_TRUE(seen()) << "the other server's board did not follow within 2 s";

  std::vector<std::string> env = {"IDLECATS_DATABASE=" + db_.address()};
  auto shown = ServerProcess::Run({"admin", "leaderboard", "StageRank"}, env);
  EXPECT_EQ(shown.exitCode, 0) << shown.output;
  EXPECT_NE(shown.output.find(id), std::string::npos) << shown.output;
  // The job has to run while the player still has the statistic, because the Top3StageRank title
  // data it leaves behind is expected to contain this player's id.
  auto job = ServerProcess::Run({"admin", "run-ranking-job"}, env);
  EXPECT_EQ(job.exitCode, 0) << job.output;
  EXPECT_NE(ca.Post("/Client/GetTitleData", json{{"Keys", {"Top3StageRank"}}}, ticket).data()["Data"]["Top3StageRank"]
                .get<std::string>()
                .find(id),
            std::string::npos);
  EXPECT_EQ(ServerProcess::Run({"admin", "remove-statistic", "StageRank", id}, env).exitCode, 0);
  // Repeating the removal finds nothing to remove and gives 1, as does the unknown statistic name
  // below. Bad input and settings give 2 elsewhere in these tests.
  EXPECT_EQ(ServerProcess::Run({"admin", "remove-statistic", "StageRank", id}, env).exitCode, 1);
  EXPECT_EQ(ServerProcess::Run({"admin", "reset-statistic", "Nope"}, env).exitCode, 1);
  // Requires status 200 as well, so a failing request is not mistaken for an empty board.
  auto gone = [&](TestClient& c) {
    auto r = c.Post("/Client/GetLeaderboardAroundPlayer", json{{"StatisticName", "StageRank"}}, ticket);
    return r.status == 200 && r.data()["Leaderboard"].empty();
  };
  // The servers were not told of the removal by this test, so both are polled for up to 5 s until
  // neither shows the player.
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!(gone(ca) && gone(cb)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(gone(ca) && gone(cb)) << "an operator removal did not reach the running servers";
}

// The strings reach both TestDatabase and the GetParam() checks, so a renamed backend has to be
// changed there too.
INSTANTIATE_TEST_SUITE_P(Backends, ServerProcessTest, ::testing::Values("sqlite", "postgres"), BackendName);

// Run returns only when the program ends, so a case that wrongly started a server would hang here
// rather than fail an expectation.
TEST(ServerStart, AMissingSettingIsOneClearLineAndExitCodeTwo) {
  REQUIRE_SERVER_BINARY();
  TestDatabase db("sqlite");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    // A fragment the message has to contain, enough to show that it names the setting at fault.
    const char* says;
  } cases[] = {
      {{"--listen", "127.0.0.1:0"}, {"IDLECATS_DATABASE=" + db.address()}, "operator key"},
      {{"--listen", "127.0.0.1:0", "--tls-cert", "/nonexistent.pem"}, {kKeyEnv, "IDLECATS_DATABASE=" + db.address()}, "tlsKey"},
      {{"--config", "/nonexistent/settings.json"}, {kKeyEnv}, "cannot be read"},
      {{"--listen", "nonsense"}, {kKeyEnv}, "--listen"},
  };
  for (const auto& c : cases) {
    auto r = ServerProcess::Run(c.args, c.env);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // Output holds stdout and stderr together, so one newline means that nothing else was printed
    // on either.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

// A settings file is read, never guessed: a statistic named twice, a field nothing reads in a statistic or
// the ranking job, a catalogue that is not there. Each is one line naming what is wrong and exit code 2.
TEST(ServerStart, ASettingsFileTheServerCannotReadIsOneLineNamingTheField) {
  REQUIRE_SERVER_BINARY();
  TestDatabase db("sqlite");
  // Every case overwrites this one file in the test database's directory.
  auto path = (db.dir() / "settings.json").string();
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {
      {R"({"statistics": [{"name": "StageRank"}, {"name": "CatLvRank"}, {"name": "StageRank"}]})", "\"StageRank\" twice"},
      {R"({"statistics": [{"name": "StageRank", "aggregaton": "Max"}]})", "\"aggregaton\""},
      {R"({"rankingJob": {"costumeKey": "equippedCostume", "costumKey": "x"}})", "\"costumKey\""},
      {R"({"catalogFile": "/nonexistent/GameCatalog.json"})", "\"catalogFile\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the server starts. Opening it also truncates the previous case's file.
    std::ofstream(path) << c.file;
    // Key, database and listen address are all supplied, which leaves the settings file as the
    // only reason to stop.
    auto r = ServerProcess::Run({"--config", path, "--listen", "127.0.0.1:0"}, {kKeyEnv, "IDLECATS_DATABASE=" + db.address()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}
