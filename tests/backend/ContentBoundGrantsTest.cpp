// The shipped catalogue's client grants bounded by the hosted content, over HTTP: a chapter, level or
// attendance grant pays exactly the row its grant id names, once; a dungeon grant pays no more than a full
// fast track of the top row. What a forged client asks beyond that is refused, naming the rule.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "backend/ApiError.h"
#include "engine/base/BigDouble.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;

namespace {

json Read(const std::string& path) {
  std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/" + path);
  return json::parse(in);
}

class ContentBoundGrants : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    server_.settings.catalogFile = std::string(IDLECATS_SOURCE_DIR) + "/content/server/GameCatalog.json";
    server_.settings.contentDir = std::string(IDLECATS_SOURCE_DIR) + "/content";
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
    std::tie(player_, ticket_) = server_.NewPlayer(*client_, "player-" + engine::RandomHex(4));
  }
  Reply Script(const std::string& function, const json& parameter) {
    return client_->Post("/Client/ExecuteCloudScript", json{{"FunctionName", function}, {"FunctionParameter", parameter}},
                         ticket_);
  }
  // A mail-box grant of `item` as the game sends it: goods, amount and description, under a grant id.
  Reply Grant(const std::string& item, const std::string& goods, const std::string& amount, const std::string& grantId) {
    json p = {{"PlayFabId", player_},
              {"ItemIds", {item}},
              {"CatalogVersion", "GameCatalog"},
              {"CustomDatas", {{item, {{"GoodsType", goods}, {"GoodsValue", amount}, {"GoodsDesc", "보상"}}}}}};
    if (!grantId.empty()) p["GrantId"] = grantId;
    return Script("grantItemsToUserWithCustomData", p);
  }
  size_t InventorySize() {
    auto r = client_->Post("/Client/GetUserInventory", json::object(), ticket_);
    EXPECT_EQ(r.status, 200) << r.body;
    return r.data()["Inventory"].size();
  }
  // The server's attendance entry after the game's claim of a day on `date`.
  void CountAttendance(const std::string& date) {
    auto r = Script("updateRootEntry", {{"RootKey", "Attendance"}, {"EntryKey", "Attendance"}, {"Mode", "Add"},
                                        {"Amount", 1}, {"LastTime", date}});
    ASSERT_EQ(r.status, 200) << r.body;
  }

  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
  std::string player_, ticket_;
};

// What row `index` of the chapter-reward sheet pays: (goods, amount), every such row paying gems.
std::pair<std::string, std::string> RowPays(size_t sheet, int index) {
  static const json table = Read("content/tables/Entity_chapterReward.json");
  for (const auto& row : table["sheets"][sheet]["list"])
    if (row["index"] == index) {
      EXPECT_EQ(row["chaterReward"]["type"], 1) << "a gem row";
      return {"Gem", std::to_string(row["chaterReward"]["count"].get<int>())};
    }
  ADD_FAILURE() << "no row " << index;
  return {};
}

TEST_P(ContentBoundGrants, TheGamesOwnGrantsPassAndEachRowPaysOnce) {
  const json chapters = Read("content/tables/Entity_chapterReward.json");
  size_t rows = 0;
  for (size_t sheet : {0u, 1u})
    for (const auto& row : chapters["sheets"][sheet]["list"]) {
      const int index = row["index"].get<int>();
      auto [goods, amount] = RowPays(sheet, index);
      const std::string id = player_ + (sheet == 0 ? "-chapter-" : "-level-") + std::to_string(index);
      ASSERT_EQ(Grant("ChaterRewardReward", goods, amount, id).status, 200) << id;
      ++rows;
    }
  EXPECT_EQ(rows, 120u);
  EXPECT_EQ(InventorySize(), rows);
  // A row claimed again answers its first grant and pays nothing more.
  auto [goods, amount] = RowPays(0, 0);
  EXPECT_EQ(Grant("ChaterRewardReward", goods, amount, player_ + "-chapter-0").status, 200);
  EXPECT_EQ(InventorySize(), rows);
  // The 121st: a chapter past the last row.
  auto refused = Grant("ChaterRewardReward", "Gem", "100", player_ + "-chapter-" + std::to_string(rows));
  EXPECT_EQ(refused.errorCode(), static_cast<int>(backend::ErrorCode::GrantRefused)) << refused.body;
  EXPECT_NE(refused.json.value("errorMessage", "").find("row:"), std::string::npos) << refused.body;

  // The attendance day the server counted pays its card row; day 1 pays 10,000 gold.
  CountAttendance("2026-01-01");
  const json day1 = Read("content/tables/Entity_Attendance.json")["sheets"][0]["list"][0]["dailyReward"];
  ASSERT_EQ(day1["type"], 0) << "day 1 pays gold";
  EXPECT_EQ(Grant("ChaterRewardReward", "Gold", std::to_string(day1["count"].get<int>()),
                  player_ + "-attendance-2026-01-01")
                .status,
            200);
  // The server counts one attendance day a server day, and the key is the server's to write: a forged client
  // can neither count a second day nor write one itself, and is still held to the day's grants.
  auto second = Script("updateRootEntry", {{"RootKey", "Attendance"}, {"EntryKey", "Attendance"}, {"Mode", "Add"},
                                           {"Amount", 1}, {"LastTime", "2026-01-02"}});
  EXPECT_EQ(second.errorCode(), static_cast<int>(backend::ErrorCode::AttendanceRefused)) << second.body;
  const auto written = client_->Post(
      "/Client/UpdateUserData",
      json{{"Data", {{"Attendance", R"({"Attendance":{"value":2,"lastTime":"2026-01-02","expireTime":null}})"}}}}, ticket_);
  EXPECT_EQ(written.errorCode(), static_cast<int>(backend::ErrorCode::KeyNotWritable)) << written.body;
  refused = Grant("ChaterRewardReward", "Gem", "50", player_ + "-attendance-2026-01-02");
  EXPECT_EQ(refused.errorCode(), static_cast<int>(backend::ErrorCode::GrantRefused)) << "no second day counted";
  // A dungeon's top row over a full fast track: 100 clears of 4,710,000 gold.
  EXPECT_EQ(Grant("DailyDungeonReward", "Gold", "471000000", player_ + "-dungeon-1").status, 200);
  EXPECT_EQ(Grant("DailyDungeonReward", "Gem", "793", player_ + "-dungeon-2").status, 200);
  EXPECT_EQ(InventorySize(), rows + 3);
}

TEST_P(ContentBoundGrants, AForgedClientsGrantsAreRefusedNamingTheRule) {
  auto [gems, amount] = RowPays(0, 3);
  const std::string more = std::to_string(std::stoi(amount) + 1);
  CountAttendance("2026-01-01");
  struct Case {
    const char* name;
    std::string item, goods, amount, grantId;
    const char* rule;
  } cases[] = {
      {"a chapter past the last row", "ChaterRewardReward", gems, amount, player_ + "-chapter-100", "row:"},
      {"a row kind the content has not", "ChaterRewardReward", gems, amount, player_ + "-bonus-3", "row:"},
      {"no grant id", "ChaterRewardReward", gems, amount, "", "row:"},
      {"another player's row", "ChaterRewardReward", gems, amount, "ABCDEF0123456789-chapter-3", "row:"},
      {"a row's amount + 1", "ChaterRewardReward", gems, more, player_ + "-chapter-3", "row:"},
      {"a row's amount in other goods", "ChaterRewardReward", "Gold", amount, player_ + "-chapter-3", "row:"},
      {"a level row's index that is not a number", "ChaterRewardReward", gems, amount, player_ + "-level-3x", "row:"},
      {"an attendance day not counted", "ChaterRewardReward", "Gold", "10000", player_ + "-attendance-2026-01-02",
       "row:"},
      {"10,000 gems for a chapter", "ChaterRewardReward", gems, "10000", player_ + "-chapter-3", "goodsValue:"},
      {"5,000 gems for a dungeon", "DailyDungeonReward", "Gem", "5000", player_ + "-dungeon-1", "goodsValue:"},
      {"gold past a full fast track", "DailyDungeonReward", "Gold", "471000001", player_ + "-dungeon-2", "goodsValue:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Grant(c.item, c.goods, c.amount, c.grantId);
    EXPECT_EQ(r.errorCode(), static_cast<int>(backend::ErrorCode::GrantRefused)) << r.body;
    EXPECT_NE(r.json.value("errorMessage", "").find(c.rule), std::string::npos) << r.body;
  }
  EXPECT_EQ(InventorySize(), 0u) << "a refused grant granted something";
}

// A daily ranking reward pays what the hosted reward table gives the player's live place, once a server day.
TEST_P(ContentBoundGrants, ARankingRewardPaysTheLivePlaceOnceADay) {
  // Two players ahead of this one: third place, in the band of 2-3, paying 3,000 gems.
  for (int value : {900, 800}) {
    TestClient other(server_.port());
    auto [id, ticket] = server_.NewPlayer(other, "ahead-" + std::to_string(value));
    ASSERT_EQ(other.Post("/Client/UpdatePlayerStatistics",
                         json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", value}}}}}, ticket)
                  .status,
              200);
  }
  auto rank = [&](const std::string& goods, const std::string& amount, const std::string& day) {
    return Grant("DailyStageRankReward", goods, amount, player_ + "-DailyStageRankReward-" + day);
  };
  auto rule = [](const Reply& r) { return r.json.value("errorMessage", ""); };
  Reply none = rank("Gem", "3000", "2026-01-01");
  EXPECT_NE(none.json.value("errorMessage", "").find("rank:"), std::string::npos) << "no place yet: " << none.body;
  ASSERT_EQ(client_->Post("/Client/UpdatePlayerStatistics",
                          json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", 700}}}}}, ticket_)
                .status,
            200);
  struct Case {
    const char* name;
    std::string goods, amount, day;
    const char* refusal;  // nullptr: granted
  } cases[] = {
      {"more than the place pays", "Gem", "3001", "2026-01-01", "rank:"},
      {"the first place's amount", "Gem", "5000", "2026-01-01", "rank:"},
      {"another goods than the row's", "Gold", "3000", "2026-01-01", "goodsType:"},
      {"the place's amount", "Gem", "3000", "2026-01-01", nullptr},
      {"the same grant again: its first answer, nothing more", "Gem", "3000", "2026-01-01", nullptr},
      {"another grant the same day", "Gem", "3000", "2026-01-01b", "perDay:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reply r = rank(c.goods, c.amount, c.day);
    if (!c.refusal) {
      EXPECT_EQ(r.status, 200) << r.body;
      continue;
    }
    EXPECT_EQ(r.errorCode(), static_cast<int>(backend::ErrorCode::GrantRefused)) << r.body;
    EXPECT_NE(rule(r).find(c.refusal), std::string::npos) << r.body;
  }
  server_.Advance(std::chrono::hours(24));
  EXPECT_EQ(rank("Gem", "3000", "2026-01-02").status, 200) << "the next day";
  EXPECT_EQ(InventorySize(), 2u);
}

// The gold ad pays the mob gold of the stage the server holds for the player (its "StageRank"; stage 1
// before any) times the hosted setting: past 2,147,483,647 from about stage 330, never beyond the stage.
TEST_P(ContentBoundGrants, AGoldAdPaysAtMostWhatThePlayersStageAllows) {
  static const json stages = Read("content/tables/Entity_Stage.json")["sheets"][0]["list"];
  double times = 0;
  const json config = Read("content/tables/Entity_GlobalConfig.json");
  for (const auto& sheet : config["sheets"])
    for (const auto& row : sheet["list"])
      if (row["name"] == "AD_GoldMobCount") times = std::stod(row["value"].get<std::string>());
  ASSERT_GT(times, 0);
  auto most = [&](int stage) { return std::floor(stages[stage]["mobGold"].get<double>() * times); };
  auto text = [](double v) { return engine::BigDouble(v).ToString(); };
  auto gold = [&](double amount) { return Grant("AD_Gold", "Gold", text(amount), ""); };
  auto reach = [&](int stage) {
    ASSERT_EQ(client_->Post("/Client/UpdatePlayerStatistics",
                            json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", stage}}}}}, ticket_)
                  .status,
              200);
  };
  ASSERT_GT(most(400), 2147483647.0) << "the content no longer reaches past a 32-bit amount";
  struct Case {
    const char* name;
    int stage;  // reached before the grant; 0: none yet
    double amount;
    bool granted;
  } cases[] = {
      {"no stage yet: stage 1's amount", 0, most(1), true},
      {"no stage yet: more than stage 1 pays", 0, most(1) + 1, false},
      {"stage 400: its amount, past 32 bits", 400, most(400), true},
      {"stage 400: stage 401's amount", 400, most(401), false},
      {"back at a lower kept stage the best is kept", 10, most(400), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stage) reach(c.stage);
    Reply r = gold(c.amount);
    if (c.granted) {
      EXPECT_EQ(r.status, 200) << r.body;
      continue;
    }
    EXPECT_EQ(r.errorCode(), static_cast<int>(backend::ErrorCode::GrantRefused)) << r.body;
    EXPECT_NE(r.json.value("errorMessage", "").find("stage:"), std::string::npos) << r.body;
  }
  EXPECT_EQ(InventorySize(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Backends, ContentBoundGrants, ::testing::Values("sqlite", "postgres"),
                         testing_backend::BackendName);

}  // namespace
