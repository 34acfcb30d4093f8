// The game's ranking client against a real server: one submit puts the player first and the stage label
// reads "STAGE\n1st"; the ranking job's three documents read back through the game's records, a damaged
// save included.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "backend/Server.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/ranking/RankingJob.h"
#include "backend/storage/Storage.h"
#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CoroutineRunner.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "server/LeaderData.h"
#include "server/PlayFabLeaderboard.h"
#include "server/Rank.h"
#include "server/RankingCombinedData.h"
#include "tests/platform/InProcessServer.h"

namespace fs = std::filesystem;

namespace {
// Each fixture test gets its own data folder and a server inside the test process; the client
// runtime starts only where a test asks for it. The label test logs in, ticks the runtime so that
// Rank's coroutines can submit and read, and puts the answer into LeaderData, the static store
// SetRankText reads from and TearDown clears. The job test needs no client: it writes accounts,
// scores and saves straight into the server, runs the ranking job by hand and parses the title
// data it left. The last test uses no fixture and feeds the parsers bad text.
class RankingThroughServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folder.
    dir_ = fs::temp_directory_path() / ("idlecats-ranking-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    server_ = testing_client::StartServer(dir_);
  }
  void TearDown() override {
    // The order matters: the client wiring was built on both the runtime and the server, so it
    // goes first, and the server goes before the folder it works in is deleted.
    client_.reset();
    LeaderData::Clear();
    runtime_.reset();
    server_.reset();
    fs::remove_all(dir_);
  }
  void StartClient() {
    runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(0.02));
    // The builder adds nothing to the scene; a test creates the objects it needs itself.
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    runtime_->Tick();
    client_ = std::make_unique<testing_client::ClientWiring>(*runtime_, *server_);
  }
  // Ticks until the flag is raised (bounded).
  void TickUntil(const bool& flag) {
    // The flag comes by reference because a callback raises it during a Tick. The bound of 2000
    // ticks at 0.02 s is 40 seconds of game time.
    for (int i = 0; i < 2000 && !flag; ++i) runtime_->Tick();
    ASSERT_TRUE(flag);
  }
  // Makes an account directly in storage and returns its player id. The ids all derive from the
  // name, so Account("whole") gets the ticket hash "T-whole" and two names cannot collide; the
  // expiry is the largest value, so the session does not run out.
  std::string Account(const std::string& customId) {
    backend::CustomIdLogin l;
    l.customIdHash = customId;
    l.createAccount = true;
    l.newPlayerId = "ID-" + customId;
    l.ticketHash = "T-" + customId;
    l.sessionId = "S-" + customId;
    l.expiresMs = INT64_MAX;
    return server_->storage().LoginWithCustomId(l).account.playerId;
  }
  void Save(const std::string& player, std::vector<backend::UserDataWrite> writes) {
    server_->storage().UpdateUserData(player, writes, {}, "Private", 1, 1 << 24);
  }

  // The first member is built before SetUp and destroyed after TearDown, so the capture spans the
  // whole life of the server and the runtime.
  engine::LogCapture quiet_;
  fs::path dir_;
  std::unique_ptr<backend::Server> server_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<testing_client::ClientWiring> client_;
};
}  // namespace

TEST_F(RankingThroughServerTest, OneSubmitShowsFirstOnTheStageLabel) {
  StartClient();
  bool loggedIn = false;
  PlayFab::PlayFabClientAPI::LoginWithCustomID({"ranked-device", true, std::nullopt},
                                               [&](const PlayFab::LoginResult&) { loggedIn = true; }, {});
  TickUntil(loggedIn);

  auto* go = engine::GameObject::Create("PlayFabLeaderboard");
  auto* board = go->AddComponent<PlayFabLeaderboard>();
  // No scene builds the label here, so the component's text field is filled by hand before
  // SetRankText writes to it.
  board->rankTmp = engine::GameObject::Create<engine::RectTransform>("rankTmp")->AddComponent<engine::Text>();
  board->SetRankText(RankType::Stage);
  // Nothing has been loaded into LeaderData yet, and a missing own rank shows as a dash.
  EXPECT_EQ(board->rankTmp->text(), "STAGE\n-");

  bool submitted = false, loaded = false;
  // The submit is awaited before the board is read; started together, the read could arrive before
  // the score.
  CoroutineRunner::Instance()->RunCoroutine(Rank().IeSubmitScore("StageRank", 12, [&] { submitted = true; }));
  TickUntil(submitted);
  CoroutineRunner::Instance()->RunCoroutine(
      Rank().IeGetLeaderboardWithMyRank("StageRank", 100, [&](std::vector<RankData> list, std::optional<RankData> mine) {
        LeaderData::StageRankData = std::move(list);
        LeaderData::MyStageRankData = std::move(mine);
        loaded = true;
      }));
  TickUntil(loaded);
  ASSERT_EQ(LeaderData::StageRankData.size(), 1u);
  EXPECT_EQ(LeaderData::StageRankData[0].Idx, 1);
  EXPECT_EQ(LeaderData::StageRankData[0].Score, 12);
  ASSERT_TRUE(LeaderData::MyStageRankData);
  // The label is written only on this call, so it has to be repeated once LeaderData holds the
  // answer.
  board->SetRankText(RankType::Stage);
  EXPECT_EQ(board->rankTmp->text(), "STAGE\n1st");
}

TEST_F(RankingThroughServerTest, JobDocumentsReadBackThroughTheGameRecords) {
  auto& boards = server_->leaderboards();
  std::string whole = Account("whole"), parted = Account("parted"), damaged = Account("damaged");
  // The scores give the two boards different orders and sizes: by stage whole 300, parted 200,
  // damaged 100; by cat level damaged 90, whole 70, and parted is absent.
  boards.Submit(whole, {{"StageRank", 300, backend::Aggregation::Max}, {"CatLvRank", 70, backend::Aggregation::Last}}, 1);
  boards.Submit(parted, {{"StageRank", 200, backend::Aggregation::Max}}, 2);
  boards.Submit(damaged, {{"StageRank", 100, backend::Aggregation::Max}, {"CatLvRank", 90, backend::Aggregation::Last}}, 3);
  // A saved preference is a pair of value and type name, and the value is text even for a number.
  auto entry = [](const std::string& v, const char* t) { return nlohmann::json{{"value", v}, {"type", t}}; };
  // The cat slots are JSON held as text inside the JSON save, keyed by slot number, so they take a
  // second parse.
  nlohmann::json prefs = {{"equippedCostume", entry("7", "ObscuredInt")},
                          {"equippedSword", entry("12", "ObscuredInt")},
                          {"ItemSword", entry("5", "ObscuredInt")},
                          {"ItemShoes", entry("15", "ObscuredInt")},
                          {"PetSlotRankData", entry(R"({"0":{"petGroupIdx":2,"petGradeIdx":5,"level":40}})", "String")}};
  Save(whole, {{"GameData", nlohmann::json{{"ObscuredPrefs", prefs}}.dump(2)}});
  // Parts win over the whole save.
  Save(parted, {{"GameData", nlohmann::json{{"ObscuredPrefs", prefs}}.dump()},
                {"GameData_Part1", nlohmann::json{{"equippedCostume", entry("3", "ObscuredInt")}}.dump()},
                {"GameData_Part2", nlohmann::json{{"ItemHat", entry("9", "ObscuredInt")}}.dump()}});
  // The braces never close, so the save cannot be parsed, yet its player still has scores on both
  // boards.
  Save(damaged, {{"GameData", "{\"ObscuredPrefs\": {broken"}});

  auto report = server_->rankingJob().Run();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->failedBatches, 2);  // the damaged save, once per document

  // A missing document becomes an empty text, which Parse refuses, so the test stops at its
  // ASSERT_TRUE.
  auto title = [&](const std::string& key) {
    auto data = server_->storage().GetTitleData({key});
    return data.empty() ? std::string() : data[0].second;
  };
  auto stage = RankingCombinedData::Parse(title("RankingTop100Combined"));
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->totalPlayers, 3);
  EXPECT_EQ(stage->failedBatches, 1);
  EXPECT_FALSE(stage->updatedAt.empty());
  ASSERT_EQ(stage->players.size(), 3u);
  const auto& first = stage->players[0];
  EXPECT_EQ(first.rank, 1);
  EXPECT_EQ(first.playFabId, whole);
  EXPECT_EQ(first.statisticValue, 300);
  EXPECT_EQ(first.CostumeValue(), "7");
  EXPECT_EQ(first.EquipValue(), "12");
  EXPECT_EQ(first.equip->type, "ObscuredInt");
  EXPECT_EQ(first.itemLevels.sword, 5);
  EXPECT_EQ(first.itemLevels.shoes, 15);
  // The save has no ItemHat, and an item without a key reads as level 0.
  EXPECT_EQ(first.itemLevels.hat, 0);
  EXPECT_EQ(stage->players[1].CostumeValue(), "3");
  // Parts replace the whole save and are not merged with it: sword 12 stands only in GameData, so
  // it reads as empty here.
  EXPECT_EQ(stage->players[1].EquipValue(), "");
  EXPECT_EQ(stage->players[1].itemLevels.hat, 9);
  // A save that cannot be read costs the player the costume and items, not the place on the board.
  EXPECT_EQ(stage->players[2].rank, 3);
  EXPECT_EQ(stage->players[2].playFabId, damaged);
  EXPECT_EQ(stage->players[2].CostumeValue(), "");

  auto cats = PetSlotRankingCombinedData::Parse(title("PetSlotRankingTop100Combined"));
  ASSERT_TRUE(cats);
  ASSERT_EQ(cats->players.size(), 2u);
  EXPECT_EQ(cats->players[0].playFabId, damaged);
  EXPECT_TRUE(cats->players[0].petSlots.empty());
  ASSERT_EQ(cats->players[1].petSlots.size(), 1u);
  EXPECT_EQ(cats->players[1].petSlots[0].slotIndex, "0");
  EXPECT_EQ(cats->players[1].petSlots[0].petGradeIdx, 5);
  EXPECT_EQ(cats->players[1].petSlots[0].level, 40);

  auto top3 = Top3Wrapper::Parse(title("Top3StageRank"));
  ASSERT_TRUE(top3);
  ASSERT_EQ(top3->list.size(), 3u);
  EXPECT_EQ(top3->list[0].PlayFabId, whole);
  EXPECT_EQ(top3->list[2].Rank, 3);
  EXPECT_EQ(top3->list[1].Score, 200);
}

TEST(RankingDocumentsTest, UnreadableDocumentsDoNotRead) {
  // The texts fail in different ways: no JSON at all, a root that is not an object, or a known key
  // holding the wrong type.
  for (const char* text : {"", "not json", "[]", R"({"players": 3})", R"({"players": [{"rank": "first"}]})",
                           R"({"totalPlayers": "many"})"}) {
    EXPECT_FALSE(RankingCombinedData::Parse(text)) << text;
    EXPECT_FALSE(PetSlotRankingCombinedData::Parse(text)) << text;
  }
  // Absent keys are no error, unlike keys of the wrong type: an empty object reads as a document
  // without players.
  auto empty = RankingCombinedData::Parse("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->players.empty());
  EXPECT_FALSE(Top3Wrapper::Parse("{\"a\":1}"));
  // The root has to be an array, but its entries may lack fields: each of these two leaves out
  // what the other has.
  auto two = Top3Wrapper::Parse(R"([{"DisplayName":"A"},{"PlayFabId":"B"}])");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->list.size(), 2u);
}
