// Text a player stored, read back by the server: any nesting up to the value limit is answered (read, or
// refused as unreadable) and never takes the server down, and one save the ranking job cannot read leaves
// only that player's cells empty. On SQLite and on PostgreSQL.

#include <gtest/gtest.h>

#include <algorithm>

#include "backend/ApiError.h"
#include "backend/routes/JsonParse.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using namespace testing_backend;

namespace {
// `depth` levels of nesting in all: an object, then arrays, around nothing.
std::string Nested(size_t depth) {
  return "{\"deep\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

class StoredPlayerTextTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
  }
  std::pair<std::string, std::string> Ranked(const std::string& customId, int stage, int cats) {
    auto [id, ticket] = server_.NewPlayer(*client_, customId);
    auto r = client_->Post("/Client/UpdatePlayerStatistics",
                           json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", stage}},
                                                {{"StatisticName", "CatLvRank"}, {"Value", cats}}}}},
                           ticket);
    EXPECT_EQ(r.status, 200) << r.body;
    return {id, ticket};
  }
  void Store(const std::string& ticket, const std::string& key, const std::string& text) {
    auto r = client_->Post("/Client/UpdateUserData", json{{"Data", {{key, text}}}}, ticket);
    ASSERT_EQ(r.status, 200) << r.body;
  }
  Reply Operator(const std::string& path, const json& body = json::object()) {
    return client_->Post(path, body.dump(), "", {{"X-Operator-Key", kOperatorKey}});
  }
  json TitleDocument(const std::string& key) {
    auto r = client_->Post("/Client/GetTitleData", json{{"Keys", {key}}}, ticket_);
    EXPECT_EQ(r.status, 200) << r.body;
    return json::parse(r.data()["Data"].value(key, std::string("null")));
  }
  bool Alive() { return client_->Post("/Client/LoginWithCustomID", json{{"CustomId", "alive"}, {"CreateAccount", true}}).status == 200; }

  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
  std::string ticket_;
};

// Each stored shape through every route that reads stored text: the root entries and the ranking job's save
// and deck reads. Past the nesting limit the text is unreadable; a bracket inside a string is only a letter.
TEST_P(StoredPlayerTextTest, AnyNestingIsReadOrRefusedAndTheServerStaysUp) {
  const size_t limit = backend::kMaxJsonDepth;
  struct Case {
    const char* name;
    std::string extra;  // one more member of an otherwise readable map
    bool readable;
  } cases[] = {
      {"depth 10", Nested(10), true},
      {"at the limit", Nested(limit - 2), true},  // two levels go to the map and its entry
      {"one past the limit", Nested(limit - 1), false},
      {"900,000 deep", Nested(900'000), false},
      {"brackets in a string", "\"[[[[{{{{\\\"]]\"", true},
  };
  int stage = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [id, ticket] = Ranked(std::string("deep-") + c.name, stage--, 10);
    ticket_ = ticket;
    // A root map whose one entry carries the member.
    Store(ticket, "Dungeon", "{\"Gold\":{\"value\":1,\"lastTime\":\"t\",\"expireTime\":null,\"x\":" + c.extra + "}}");
    auto update = client_->Post("/Client/ExecuteCloudScript",
                                json{{"FunctionName", "updateRootEntry"},
                                     {"FunctionParameter", {{"RootKey", "Dungeon"}, {"EntryKey", "Gold"}, {"Mode", "Add"},
                                                            {"Amount", 2}, {"LastTime", "t2"}}}},
                                ticket);
    if (c.readable) {
      ASSERT_EQ(update.status, 200) << update.body.substr(0, 300);
      EXPECT_EQ(update.data()["FunctionResult"]["Gold"]["value"], 3);
    } else {
      EXPECT_EQ(update.errorCode(), static_cast<int>(backend::ErrorCode::RootEntryUnreadable)) << update.body;
      EXPECT_NE(update.json.value("errorMessage", "").find("Dungeon"), std::string::npos) << update.body;
    }
    ASSERT_TRUE(Alive());

    // A save part that carries the member, then a deck map that carries it, each two levels in.
    auto entry = [](const std::string& v) { return json{{"value", v}, {"type", "String"}}; };
    const std::string costume = "{\"equippedCostume\":" + entry("7").dump() + "}";
    const std::string deepPart = "{\"x\":{\"y\":" + c.extra + "}}";
    const std::string deepDeck =
        json{{"PetSlotRankData", entry("{\"0\":{\"level\":4},\"x\":{\"y\":" + c.extra + "}}")}}.dump();
    for (const auto& part2 : {deepPart, deepDeck}) {
      Store(ticket, "GameData_Part1", costume);
      Store(ticket, "GameData_Part2", part2);
      auto job = Operator("/Server/RunRankingJob");
      ASSERT_EQ(job.status, 200) << job.body;
      EXPECT_EQ(job.data()["SkippedSaves"], c.readable ? 0 : 1);
      ASSERT_TRUE(Alive());
      const json stageDoc = TitleDocument("RankingTop100Combined");
      auto row = std::find_if(stageDoc["players"].begin(), stageDoc["players"].end(),
                              [&](const json& p) { return p["playFabId"] == id; });
      ASSERT_NE(row, stageDoc["players"].end());
      EXPECT_EQ(row->contains("costume"), c.readable) << row->dump();
    }
    Store(ticket, "GameData_Part2", "{}");  // readable from here on, so the next cases count only their own
  }
}

// Five top players; one save nests past the limit and one holds a number where the game writes a text. The
// job answers, writes every document, lists all five, fills the three readable players' cells and counts the
// two it skipped.
TEST_P(StoredPlayerTextTest, OneUnreadableSaveLeavesOnlyThatPlayersCellsEmpty) {
  auto entry = [](const std::string& v, const char* type) { return json{{"value", v}, {"type", type}}; };
  auto save = [&](const std::string& costume) {
    json prefs = {{"equippedCostume", entry(costume, "ObscuredInt")},
                  {"ItemSword", entry("5", "ObscuredInt")},
                  {"PetSlotRankData", entry(R"({"0":{"petGroupIdx":2,"petGradeIdx":5,"level":40}})", "String")}};
    return json{{"ObscuredPrefs", prefs}}.dump();
  };
  std::vector<std::string> ids;
  for (int i = 0; i < 5; ++i) {
    auto [id, ticket] = Ranked("five-" + std::to_string(i), 500 - i, 90 - i);
    ids.push_back(id);
    ticket_ = ticket;
    if (i == 1) {
      Store(ticket, "GameData", "{\"ObscuredPrefs\":" + Nested(500'000) + "}");
    } else if (i == 3) {
      Store(ticket, "GameData", R"({"ObscuredPrefs": {"equippedCostume": {"value": 5, "type": "Int"}}})");
    } else {
      Store(ticket, "GameData", save(std::to_string(i)));
    }
  }
  auto job = Operator("/Server/RunRankingJob");
  ASSERT_EQ(job.status, 200) << job.body;
  EXPECT_EQ(job.data()["SkippedSaves"], 2);
  EXPECT_EQ(job.data()["FailedBatches"], 4);  // each skipped player in both documents
  ASSERT_TRUE(Alive());

  const json stage = TitleDocument("RankingTop100Combined");
  const json cats = TitleDocument("PetSlotRankingTop100Combined");
  const json top3 = TitleDocument("Top3StageRank");
  ASSERT_EQ(stage["players"].size(), 5u);
  ASSERT_EQ(cats["players"].size(), 5u);
  ASSERT_EQ(top3.size(), 3u);
  EXPECT_EQ(top3[1]["PlayFabId"], ids[1]);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const json& s = stage["players"][i];
    const json& c = cats["players"][i];
    EXPECT_EQ(s["playFabId"], ids[i]);
    EXPECT_EQ(c["playFabId"], ids[i]);
    bool skipped = i == 1 || i == 3;
    EXPECT_EQ(s.contains("costume"), !skipped) << s.dump();
    EXPECT_EQ(c["petSlots"].size(), skipped ? 0u : 1u) << c.dump();
    if (!skipped) {
      EXPECT_EQ(s["costume"]["value"], std::to_string(i));
      EXPECT_EQ(s["itemLevels"]["sword"], 5);
      EXPECT_EQ(c["petSlots"][0]["level"], 40);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, StoredPlayerTextTest, ::testing::Values("sqlite", "postgres"), BackendName);
}  // namespace
