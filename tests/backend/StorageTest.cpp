// The storage interface, the same cases on SQLite and on PostgreSQL.

#include "backend/storage/Storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/backend/TestDatabase.h"

using namespace backend;
using testing_backend::TestDatabase;

class StorageTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    REQUIRE_DATABASE(db_);
    storage_ = OpenStorage(db_.address(), 2);
  }
  CustomIdLogin Login(const std::string& hash, bool create, const std::string& player = "P1",
                      const std::string& ticket = "T1") {
    CustomIdLogin l;
    l.customIdHash = hash;
    l.createAccount = create;
    l.newPlayerId = player;
    l.ticketHash = ticket;
    l.sessionId = "S-" + ticket;
    l.nowMs = 1000;
    l.expiresMs = 5000;
    l.publish = {{"PlayFabSessionKey", "\"S-" + ticket + "\""}};
    return l;
  }
  TestDatabase db_{GetParam()};
  std::unique_ptr<Storage> storage_;
};

TEST_P(StorageTest, LoginFindsCreatesOrRefusesWithoutLeavingTraces) {
  auto refused = storage_->LoginWithCustomId(Login("h1", false));
  EXPECT_FALSE(refused.found);
  EXPECT_FALSE(storage_->FindSession("T1"));
  EXPECT_FALSE(storage_->GetAccount("P1"));

  auto created = storage_->LoginWithCustomId(Login("h1", true, "P1", "T1"));
  ASSERT_TRUE(created.found);
  EXPECT_TRUE(created.newlyCreated);
  EXPECT_EQ(created.account.playerId, "P1");

  // The same custom id again: the same player, a second session, the published entry replaced.
  auto again = storage_->LoginWithCustomId(Login("h1", true, "P2", "T2"));
  EXPECT_FALSE(again.newlyCreated);
  EXPECT_EQ(again.account.playerId, "P1");
  EXPECT_FALSE(storage_->GetAccount("P2"));
  ASSERT_TRUE(storage_->FindSession("T1"));
  auto s2 = storage_->FindSession("T2");
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->playerId, "P1");
  EXPECT_EQ(s2->sessionId, "S-T2");
  EXPECT_EQ(s2->expiresMs, 5000);
  auto data = storage_->GetUserData("P1", {"PlayFabSessionKey"});
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].value, "\"S-T2\"");
  EXPECT_EQ(data[0].permission, "Private");

  storage_->ExtendSession("T2", 9000);
  EXPECT_EQ(storage_->FindSession("T2")->expiresMs, 9000);
  storage_->DeleteSession("T2");
  EXPECT_FALSE(storage_->FindSession("T2"));
}

TEST_P(StorageTest, UserDataKeepsValuesByteForByteInKeyOrder) {
  storage_->LoginWithCustomId(Login("h", true));
  const std::string hangul = "\xEB\x8B\xA4\xEB\xA5\xB8 \"quoted\" \\ {\n  \"ObscuredPrefs\": {}\n}";
  const std::string withNul("a\0b", 3);
  ASSERT_EQ(storage_->UpdateUserData("P1", {{"b", hangul}, {"a", withNul}, {"GameData_Part10", "{}"}}, {}, "Public",
                                     2000, 1 << 20),
            UpdateOutcome::Ok);
  auto all = storage_->GetUserData("P1", {});
  std::vector<std::string> keys;
  for (auto& r : all) keys.push_back(r.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"GameData_Part10", "PlayFabSessionKey", "a", "b"}));
  auto some = storage_->GetUserData("P1", {"b", "a", "missing", "a"});
  ASSERT_EQ(some.size(), 2u);
  EXPECT_EQ(some[0].value, withNul);
  EXPECT_EQ(some[1].value, hangul);
  EXPECT_EQ(some[1].lastUpdatedMs, 2000);
  EXPECT_EQ(some[1].permission, "Public");
}

TEST_P(StorageTest, WritesAndRemovalsApplyTogetherOrNotAtAll) {
  storage_->LoginWithCustomId(Login("h", true));
  storage_->UpdateUserData("P1", {{"GameData_Part1", "x"}, {"GameData_Part2", "y"}, {"GameData_Part3", "z"}}, {},
                           "Private", 1, 1 << 20);
  // Two parts now: part 3 goes in the same update, and removing an absent key is no failure.
  EXPECT_EQ(storage_->UpdateUserData("P1", {{"GameData_Part1", "X"}, {"GameData_Part2", "Y"}},
                                     {"GameData_Part3", "GameData_Part9"}, "Private", 2, 1 << 20),
            UpdateOutcome::Ok);
  auto after = storage_->GetUserData("P1", {"GameData_Part1", "GameData_Part2", "GameData_Part3"});
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].value, "X");

  // Over the player's total: nothing of the update stays, the removal included.
  EXPECT_EQ(storage_->UpdateUserData("P1", {{"big", std::string(300, 'b')}}, {"GameData_Part1"}, "Private", 3, 200),
            UpdateOutcome::TotalExceeded);
  EXPECT_EQ(storage_->GetUserData("P1", {"big"}).size(), 0u);
  EXPECT_EQ(storage_->GetUserData("P1", {"GameData_Part1"}).size(), 1u);
}

TEST_P(StorageTest, TitleDataIsSetReadAndCleared) {
  storage_->SetTitleData("MaintenanceGoogle", std::string("true"));
  storage_->SetTitleData("AppVersionGoogle", std::string("1.2.3"));
  storage_->SetTitleData("MaintenanceGoogle", std::string("false"));
  auto all = storage_->GetTitleData({});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (std::pair<std::string, std::string>{"AppVersionGoogle", "1.2.3"}));
  EXPECT_EQ(all[1].second, "false");
  storage_->SetTitleData("AppVersionGoogle", std::nullopt);
  EXPECT_EQ(storage_->GetTitleData({"AppVersionGoogle"}).size(), 0u);
  EXPECT_EQ(storage_->GetTitleData({"MaintenanceGoogle", "Nope"}).size(), 1u);
}

TEST_P(StorageTest, DataSurvivesReopening) {
  storage_->LoginWithCustomId(Login("h", true));
  storage_->UpdateUserData("P1", {{"k", "v"}}, {}, "Private", 1, 1 << 20);
  storage_.reset();
  storage_ = OpenStorage(db_.address(), 1);
  EXPECT_EQ(storage_->GetUserData("P1", {"k"}).at(0).value, "v");
  EXPECT_TRUE(storage_->FindSession("T1"));
}

// A board page's names come in one read: named and unnamed players, absent ones left out.
TEST_P(StorageTest, DisplayNamesOfABoardPageComeTogether) {
  storage_->LoginWithCustomId(Login("ha", true, "PA", "TA"));
  storage_->LoginWithCustomId(Login("hb", true, "PB", "TB"));
  ASSERT_EQ(storage_->SetDisplayName("PA", "고양이"), DisplayNameOutcome::Ok);
  auto names = storage_->GetDisplayNames({"PB", "nobody", "PA"});
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::pair<std::string, std::string>>{{"PA", "고양이"}, {"PB", ""}}));
  EXPECT_TRUE(storage_->GetDisplayNames({}).empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values("sqlite", "postgres"), testing_backend::BackendName);

// A damaged file would start and then fail every write; an existing empty one would silently begin a new
// database where players expect theirs. Both are refused at open, naming the file.
TEST(SqliteOpen, ADamagedOrEmptyFileIsRefusedNamingIt) {
  testing_backend::TestDatabase db("sqlite");
  const std::string path = db.address();
  {
    auto storage = backend::OpenStorage(path, 1);
    storage->SetTitleData("k", std::string(100000, 'x'));  // pages enough to damage one in the middle
  }
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix);
  auto expectRefused = [&](const char* what) {
    try {
      backend::OpenStorage(path, 1);
      ADD_FAILURE() << what << " was opened";
    } catch (const backend::StorageError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  };
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);  // pages 2 to 5: the first tables' roots
    std::string junk(4 * 4096, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  expectRefused("a damaged file");

  std::ofstream(path, std::ios::trunc).close();
  expectRefused("an existing empty file");
  EXPECT_NO_THROW(backend::OpenStorage(path, 1, /*acceptEmptyFile=*/true));
}

// Items of a database from before the one-tree layout are moved over at open, keeping their grant order,
// and can be listed and consumed as before.
TEST(SqliteOpen, ItemsOfTheEarlierLayoutAreKeptInGrantOrder) {
  testing_backend::TestDatabase db("sqlite");
  const std::string path = db.address();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const char* earlier =
        "CREATE TABLE items (seq INTEGER PRIMARY KEY, instance_id TEXT NOT NULL UNIQUE, player_id TEXT NOT NULL,"
        " item_id TEXT NOT NULL, custom_data TEXT NOT NULL, bundle_parent TEXT NOT NULL, bundle_contents TEXT NOT NULL,"
        " granted_ms INTEGER NOT NULL, expires_ms INTEGER NOT NULL);"
        "CREATE INDEX items_by_player ON items (player_id, seq);"
        "INSERT INTO items VALUES (1, 'i-a', 'P1', 'A', '', '', '', 10, 0), (2, 'i-x', 'P2', 'X', '', '', '', 10, 0),"
        " (3, 'i-b', 'P1', 'B', '{\"k\":\"v\"}', '', '', 11, 0);";
    ASSERT_EQ(sqlite3_exec(raw, earlier, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  auto storage = backend::OpenStorage(path, 1);
  auto items = storage->GetInventory("P1", 100);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].instanceId, "i-a");
  EXPECT_EQ(items[1].instanceId, "i-b");
  EXPECT_EQ(items[1].customData, std::optional<std::string>("{\"k\":\"v\"}"));
  // A new grant comes after them; a consume finds an old instance within its player only.
  for (const char* id : {"P1", "P2"}) testing_backend::CreateAccount(*storage, id);
  backend::GrantBatch b;
  b.playerId = "P1";
  b.items = {{"i-c", "C", std::nullopt, {}, {}, 12, {}}};
  storage->GrantItems(b);
  EXPECT_EQ(storage->ConsumeItem("P2", "i-a", 100), backend::ConsumeOutcome::NotFound);
  EXPECT_EQ(storage->ConsumeItem("P1", "i-a", 100), backend::ConsumeOutcome::Consumed);
  items = storage->GetInventory("P1", 100);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].instanceId, "i-b");
  EXPECT_EQ(items[1].instanceId, "i-c");
  EXPECT_EQ(storage->GetInventory("P2", 100).size(), 1u);
}

// User data of a database from before, kept in the key tree itself, is moved into the row table at open:
// every value, time and permission kept, and written, replaced and removed as before.
TEST(SqliteOpen, UserDataOfTheEarlierLayoutIsKept) {
  testing_backend::TestDatabase db("sqlite");
  const std::string path = db.address();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const char* earlier =
        "CREATE TABLE user_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
        " last_updated_ms INTEGER NOT NULL, permission TEXT NOT NULL, PRIMARY KEY (player_id, key)) WITHOUT ROWID;"
        "INSERT INTO user_data VALUES ('P1', 'b', 'two', 20, 'Public'), ('P1', 'a', 'one', 10, 'Private'),"
        " ('P2', 'a', 'other', 30, 'Private');";
    ASSERT_EQ(sqlite3_exec(raw, earlier, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  auto storage = backend::OpenStorage(path, 1);
  auto rows = storage->GetUserData("P1", {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, "a");
  EXPECT_EQ(rows[0].value, "one");
  EXPECT_EQ(rows[0].lastUpdatedMs, 10);
  EXPECT_EQ(rows[1].permission, "Public");
  testing_backend::CreateAccount(*storage, "P1");
  ASSERT_EQ(storage->UpdateUserData("P1", {{"a", "uno"}, {"c", "three"}}, {"b"}, "Private", 40, 1 << 20),
            backend::UpdateOutcome::Ok);
  rows = storage->GetUserData("P1", {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value, "uno");
  EXPECT_EQ(rows[1].key, "c");
  EXPECT_EQ(storage->GetUserData("P2", {"a"}).at(0).value, "other");
  storage.reset();
  EXPECT_EQ(backend::OpenStorage(path, 1)->GetUserData("P1", {"c"}).at(0).value, "three") << "opens again";
}

// Under constant writes beside constant reads the log must be copied back and started over, never left to
// grow with every commit.
TEST(SqliteLog, StaysBoundedUnderConstantWritesAndReads) {
  testing_backend::TestDatabase db("sqlite");
  const std::string path = db.address();
  auto storage = backend::OpenStorage(path, 4);
  constexpr int kWriters = 16, kWritesEach = 250;  // 4,000 commits: about 17 MB of log if never started over
  std::atomic<int> writersLeft{kWriters};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w)
    threads.emplace_back([&, w] {
      for (int i = 0; i < kWritesEach; ++i)
        storage->SetTitleData("key-" + std::to_string(w), std::string(3000, static_cast<char>('a' + i % 26)));
      --writersLeft;
    });
  for (int r = 0; r < 2; ++r)
    threads.emplace_back([&] {
      while (writersLeft > 0) storage->GetTitleData({"key-0", "key-1"});
    });
  for (auto& t : threads) t.join();
  EXPECT_LT(std::filesystem::file_size(path + "-wal"), 12u * 1024 * 1024);
  EXPECT_EQ(storage->GetTitleData({"key-3"}).at(0).second, std::string(3000, static_cast<char>('a' + 249 % 26)));
}
