// Random and mutated requests, a fixed number of them from a fixed seed: every answer is a success or a
// 4xx JSON error, never a crash or a 5xx, and a player untouched by the noise keeps being served correctly.

#include <gtest/gtest.h>

#include <random>

#include "tests/backend/TestServer.h"

using nlohmann::json;
using namespace testing_backend;

// Sends 1,500 noisy requests to one server as one player, while a second player, the canary, holds
// a value that is read back at intervals. Bodies are damaged copies of plausible requests, random
// JSON or random bytes, and some requests are broken at the HTTP level. Each answer that arrives
// is checked for its shape, and a final count makes sure that enough arrived. All choices draw on
// one generator, so adding or removing a draw changes the noise that follows it.
class FuzzTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzTest, NoiseNeverBreaksTheServer) {
  TestServer server(GetParam());
  server.settings.maxBodyBytes = 64 * 1024;
  server.settings.catalogFile = std::string(IDLECATS_SOURCE_DIR) + "/content/server/GameCatalog.json";
  if (!server.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
  TestClient client(server.port());
  auto [canaryId, canaryTicket] = server.NewPlayer(client, "canary");
  ASSERT_EQ(client.Post("/Client/UpdateUserData", json{{"Data", {{"Canary", "tweet"}}}}, canaryTicket).status, 200);
  // The noise uses this player's ticket, never the canary's, so a changed canary value means that
  // one player's requests reached another's data.
  auto [noiseId, ticket] = server.NewPlayer(client, "noise");

  const std::vector<std::string> paths = {"/Client/LoginWithCustomID", "/Client/GetAccountInfo", "/Client/GetUserData",
                                          "/Client/UpdateUserData",   "/Client/GetTitleData",   "/Client/GetTime",
                                          "/Server/SetTitleData",     "/Server/UpdateUserData", "/Client/Unknown",
                                          // statistics and leaderboards
                                          "/Client/UpdatePlayerStatistics", "/Client/GetLeaderboard",
                                          "/Client/GetLeaderboardAroundPlayer", "/Server/GetLeaderboard",
                                          "/Server/RemovePlayerStatistic", "/Server/ResetStatistic",
                                          // catalogue, inventory, coupons and server functions
                                          "/Client/GetCatalogItems", "/Client/GetUserInventory", "/Client/ConsumeItem",
                                          "/Client/RedeemCoupon", "/Client/ExecuteCloudScript"};
  // Starting from valid JSON lets lightly damaged bodies get past parsing. The path is drawn
  // separately, so a seed often lands on a route it wasn't written for.
  const std::vector<std::string> seeds = {
      R"({"CustomId":"abc","CreateAccount":true,"InfoRequestParameters":{"GetUserAccountInfo":true}})",
      R"({"Data":{"GameData":"{\"ObscuredPrefs\":{}}","Lock":"1"},"KeysToRemove":["AdminLoad"],"Permission":"Public"})",
      R"({"Keys":["GameData","LastSaveInfo"],"PlayFabId":"ABCDEF"})",
      R"({"Key":"MaintenanceGoogle","Value":"true"})",
      R"({"Statistics":[{"StatisticName":"StageRank","Value":12},{"StatisticName":"DamageRank","Value":2147483647}]})",
      R"({"StatisticName":"StageRank","StartPosition":0,"MaxResultsCount":100,"PlayFabId":"ABCDEF"})",
      // catalogue, inventory, coupons and server functions
      R"({"FunctionName":"grantItemsToUserWithCustomData","FunctionParameter":{"PlayFabId":"ABC","ItemIds":["DailyDungeonReward"],"CustomDatas":{"DailyDungeonReward":{"GoodsType":"Gold","GoodsValue":"100"}},"GrantId":"g1"}})",
      R"({"FunctionName":"updateRootEntry","FunctionParameter":{"RootKey":"Dungeon","EntryKey":"Gold","Mode":"Add","Amount":1,"LastTime":"t"}})",
      R"({"ItemInstanceId":"0123456789abcdef","ConsumeCount":1,"CouponCode":"ABCDEF0123"})",
  };
  std::mt19937 rng(20240501);
  // Gives 0 to n - 1; n must not be 0, as the remainder would be undefined.
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto mutate = [&](std::string s) {
    int edits = 1 + static_cast<int>(pick(6));
    // Cutting at position 0 leaves an empty string, and the next pick(s.size()) would then divide
    // by zero, so the loop stops there.
    for (int e = 0; e < edits && !s.empty(); ++e) {
      size_t at = pick(s.size());
      switch (pick(5)) {
        case 0: s[at] = static_cast<char>(rng()); break;
        case 1: s.erase(at, 1 + pick(8)); break;
        // The literal has ten characters, matching pick(10): the escaped backslash is one, and the
        // 0 after it is a plain digit.
        case 2: s.insert(at, std::string(1 + pick(4), "{}[]\":,\\0a"[pick(10)])); break;
        // Repeats a tail of the string inside itself: "abc" with "bc" inserted at 1 becomes
        // "abcbc".
        case 3: s.insert(at, s.substr(pick(s.size()))); break;
        case 4: s = s.substr(0, at); break;
      }
    }
    return s;
  };
  // A lambda can't name itself, so it is passed in as self. From depth 3 on only the five plain
  // values can be drawn, which ends the recursion.
  auto randomJson = [&](auto& self, int depth) -> json {
    switch (pick(depth > 2 ? 5 : 7)) {
      case 0: return nullptr;
      // The generator yields 32 unsigned bits, so about half of these come out negative.
      case 1: return static_cast<int>(rng());
      case 2: return pick(2) == 0;
      case 3: return std::string(pick(20), static_cast<char>('a' + pick(26)));
      case 4: return 1.5;
      case 5: {
        json a = json::array();
        for (size_t i = pick(4); i > 0; --i) a.push_back(self(self, depth + 1));
        return a;
      }
      default: {
        json o = json::object();
        const char* names[] = {"Data", "Keys", "KeysToRemove", "CustomId", "CreateAccount", "PlayFabId", "Permission", "Key", "Value"};
        // A name drawn twice overwrites its earlier value, so the object may have fewer fields
        // than draws.
        for (size_t i = pick(4); i > 0; --i) o[names[pick(9)]] = self(self, depth + 1);
        return o;
      }
    }
  };

  int answered = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string body;
    switch (pick(3)) {
      case 0: body = mutate(seeds[pick(seeds.size())]); break;
      case 1: body = randomJson(randomJson, 0).dump(); break;
      default: body = std::string(pick(64), '\0'); for (auto& ch : body) ch = static_cast<char>(rng()); break;
    }
    Reply r;
    if (pick(10) == 0) {
      r = client.Raw(mutate("POST /Client/GetTime HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}"));
      // A damaged length can leave the two sides disagreeing on where the request ended, so the
      // next one starts on a new connection.
      client.Close();
    } else {
      std::vector<std::pair<std::string, std::string>> headers;
      // About half the requests carry no operator key, a quarter the right one and a quarter a
      // wrong one, so the /Server/ paths are tried in all three states.
      if (pick(2) == 0) headers.emplace_back("X-Operator-Key", pick(2) ? kOperatorKey : "nope");
      r = client.Post(paths[pick(paths.size())], body, pick(4) ? ticket : mutate(ticket), headers);
    }
    // A reply with status 0 skips the checks and is merely missing from the count.
    if (r.status != 0) {
      ++answered;
      ASSERT_FALSE(r.json.is_discarded()) << "not JSON: " << r.body;
      if (r.status == 200) {
        EXPECT_TRUE(r.json.contains("data")) << r.body;
      } else {
        ASSERT_GE(r.status, 400) << r.body;
        // Prints the request body too, so a failing input can be replayed.
        ASSERT_LT(r.status, 500) << body << " -> " << r.body;
        EXPECT_TRUE(r.json.contains("error") && r.json.contains("errorCode") && r.json.contains("errorMessage")) << r.body;
      }
    }
    // True at i = 99, 199 and so on up to 1499: fifteen checks, the last after the final request.
    if (i % 100 == 99) {
      auto canary = client.Post("/Client/GetUserData", json{{"Keys", {"Canary"}}}, canaryTicket);
      ASSERT_EQ(canary.status, 200) << canary.body;
      ASSERT_EQ(canary.data()["Data"]["Canary"]["Value"], "tweet");
    }
  }
  // Without this floor, a server that stopped answering could slip past the checks above.
  EXPECT_GT(answered, 1000);
}

INSTANTIATE_TEST_SUITE_P(Backends, FuzzTest, ::testing::Values("sqlite", "postgres"), BackendName);
