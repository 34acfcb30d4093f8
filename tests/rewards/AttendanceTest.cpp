// The seven-day attendance card against the server in-process: what the card reads from each stored entry,
// one day a game day whatever the devices, a finished card starting again, the day's reward mailed once and
// kept until granted, and a failed load that offers nothing.

#include "rewards/AttendanceManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/Admin.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/Table.h"
#include "platform/PlayFabSettings.h"
#include "rewards/KeptGrants.h"
#include "rewards/Popup_Attendance.h"
#include "tests/rewards/RewardScene.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;
// kStartMs is 09:00 of 2026-01-01 on the game clock.
constexpr const char* kToday = "2026-01-01";
constexpr const char* kYesterday = "2025-12-31";

class Attendance : public RewardScene<EmbeddedServerFixture> {
 protected:
  void SetUp() override {
    RewardScene<EmbeddedServerFixture>::SetUp();
    TimeManager::SetServerTimeSource([](std::function<void(TimeManager::ServerTimeAnswer)> answer) {
      auto shared = std::make_shared<std::function<void(TimeManager::ServerTimeAnswer)>>(std::move(answer));
      PlayFab::PlayFabClientAPI::GetTime(
          {}, [shared](const PlayFab::GetTimeResult& r) { (*shared)({r.Time, {}}); },
          [shared](const PlayFab::PlayFabError& e) { (*shared)({std::nullopt, e.GenerateErrorReport()}); });
    });
    TableManager* tables = AddTables();
    tables->entityAttendance = std::make_shared<Entity_Attendance>();
    std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/content/tables/Entity_Attendance.json");
    std::ostringstream all;
    all << in.rdbuf();
    std::string error;
    ASSERT_TRUE(ParseTable(all.str(), "Entity_Attendance.json", *tables->entityAttendance, error)) << error;
    engine::GameObject* go = engine::GameObject::Create("Managers");
    clock = go->AddComponent<TimeManager>();
    go->AddComponent<Admin>()->SetFirstStartCompleted(true);
    for (int i = 0; i < 100 && !clock->IsInitialized; ++i) rt_->Tick();
    ASSERT_TRUE(clock->IsInitialized);
  }
  void TearDown() override {
    TimeManager::SetServerTimeSource(nullptr);
    RewardScene<EmbeddedServerFixture>::TearDown();
  }
  // The stored entry {value, lastTime}; none: no key.
  void Store(std::optional<std::pair<int, std::string>> entry) {
    if (!entry) return;
    // The key is the server's to write: an earlier session's days as the server counted them.
    PutOnServer("Attendance", R"({"Attendance":{"value":)" + std::to_string(entry->first) + R"(,"lastTime":")" +
                                  entry->second + R"(","expireTime":null}})");
  }
  AttendanceManager* Start() {
    card = engine::GameObject::Create("AttendanceManager")->AddComponent<AttendanceManager>();
    Frames(30);
    return card;
  }
  // A claim of day `idx` on `on` (the card by default), run until it has answered.
  bool Claim(int idx, AttendanceManager* on = nullptr) {
    std::optional<bool> counted;
    CoroutineRunner::Instance()->RunCoroutine((on ? on : card)->IeClaim(idx, [&](bool ok) { counted = ok; }));
    for (int i = 0; i < 3000 && !counted; ++i) rt_->Tick();
    EXPECT_TRUE(counted.has_value());
    Frames(20);
    return counted.value_or(false);
  }

  ServerDataEntry Server() {
    PlayFabUtil load;
    Run(load.IeLoadServerData("Attendance", {}));
    return load.NewServerData["Attendance"];
  }
  int Mails(const std::string& desc) {
    inventory_->ReGetUserInventory();
    Frames(20);
    int n = 0;
    for (const MyInvenData& mail : inventory_->MyInvenData) n += mail.GoodsDesc.starts_with(desc);
    return n;
  }
  // Frames over a moment of real time, so requests to a closed port have failed.
  void Drain() {
    for (int i = 0; i < 300; ++i) {
      rt_->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Both clocks that far on at once.
  void Jump(int64_t ms) {
    serverMs_->fetch_add(ms);
    clock->serverStartTimeUtc.ticks += ms * 10'000;
  }
  // Game time passes on both clocks.
  void Pass(double seconds) {
    serverMs_->fetch_add(static_cast<int64_t>(seconds * 1000));
    Frames(static_cast<int>(std::lround(seconds / kStep)));
  }

  TimeManager* clock = nullptr;
  AttendanceManager* card = nullptr;
};

TEST_F(Attendance, TheCardReadsEachStoredEntry) {
  struct Case {
    const char* name;
    std::optional<std::pair<int, std::string>> stored;
    int lastNum;
    bool isDay;
    ServerDataEntry after;  // the server's entry after the start
  };
  const Case cases[] = {
      {"no entry: day 1", std::nullopt, 0, true, {0, std::nullopt, std::nullopt}},
      {"a finished card starts again dated yesterday", std::pair{7, std::string(kYesterday)}, 0, true,
       {0, std::string(kYesterday), std::nullopt}},
      {"day 3 claimed today", std::pair{3, std::string(kToday)}, 3, false, {3, std::string(kToday), std::nullopt}},
      {"day 6 of yesterday", std::pair{6, std::string(kYesterday)}, 6, true, {6, std::string(kYesterday), std::nullopt}},
      {"day 6 of long ago", std::pair{6, std::string("2025-06-01")}, 6, true, {6, std::string("2025-06-01"), std::nullopt}},
      {"a card finished today stays", std::pair{7, std::string(kToday)}, 7, false, {7, std::string(kToday), std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DropOnServer("Attendance");
    Store(c.stored);
    Start();
    EXPECT_TRUE(card->IsLoaded());
    EXPECT_EQ(card->LastNum(), c.lastNum);
    EXPECT_EQ(card->IsDay(), c.isDay);
    EXPECT_EQ(card->CanClaim(c.lastNum), c.isDay);
    const ServerDataEntry after = Server();
    EXPECT_EQ(after.value, c.after.value);
    EXPECT_EQ(after.lastTime, c.after.lastTime);
    engine::GameObject::Destroy(card->gameObject());
    Frames(2);
  }
}

TEST_F(Attendance, ADayIsClaimedOnceAGameDayAndMailedOnce) {
  Jump(15 * 3600 * 1000 - 20'000);  // 23:59:40 of the same day
  Store(std::pair{7, std::string(kYesterday)});
  Start();
  ASSERT_TRUE(card->CanClaim(0));
  int rewards = 0;
  card->AttendanceReward.AddListener(nullptr, [&] { ++rewards; });
  // A second press while the first is out is ignored.
  CoroutineRunner::Instance()->RunCoroutine(card->IeClaim(0, {}));
  EXPECT_FALSE(Claim(0));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(card->LastNum(), 1);
  EXPECT_FALSE(card->IsDay());
  EXPECT_FALSE(Claim(1)) << "the next day waits for tomorrow";
  EXPECT_EQ(Server().value, 1);
  EXPECT_EQ(Server().lastTime, std::optional<std::string>(kToday));
  EXPECT_EQ(Mails("일일보상 1Day"), 1);
  EXPECT_TRUE(KeptGrants::Kept().empty());

  // One second past midnight the claim opens without a restart.
  Pass(25);
  EXPECT_TRUE(card->IsDay());
  EXPECT_TRUE(Claim(1));
  EXPECT_EQ(Server().value, 2);
  EXPECT_EQ(Mails("일일보상 2Day"), 1);
}

// Two devices on one account each see day 1 open: the server counts one of them.
TEST_F(Attendance, TwoDevicesAtOnceCountOneDay) {
  Start();
  AttendanceManager* other = engine::GameObject::Create("OtherDevice")->AddComponent<AttendanceManager>();
  Frames(30);
  ASSERT_TRUE(card->CanClaim(0));
  ASSERT_TRUE(other->CanClaim(0));
  EXPECT_TRUE(Claim(0));
  EXPECT_FALSE(Claim(0, other)) << "the server refused a second day today";
  EXPECT_EQ(other->LastNum(), 1) << "the refused card took the server's word";
  EXPECT_FALSE(other->IsDay());
  EXPECT_EQ(Server().value, 1);
  EXPECT_EQ(Mails("일일보상"), 1);
}

TEST_F(Attendance, AFailedLoadOrSaveCountsNothingAndAFailedGrantIsResent) {
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";
  Start();
  Drain();
  EXPECT_FALSE(card->IsLoaded());
  EXPECT_FALSE(card->CanClaim(0)) << "an unread card is not a new one";
  PlayFab::PlayFabSettings::serverUrl = url;
  card->RefreshAttendanceData();
  Frames(30);
  ASSERT_TRUE(card->CanClaim(0));

  // The save fails: nothing counted, the day stays open.
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";
  EXPECT_FALSE(Claim(0));
  PlayFab::PlayFabSettings::serverUrl = url;
  card->RefreshAttendanceData();
  Frames(30);
  EXPECT_TRUE(card->CanClaim(0));
  EXPECT_EQ(Server().value, 0);

  // The day is counted, then its grant finds no server: kept, and sent once at the next start.
  card->AttendanceReward.AddListener(nullptr, [] { PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1"; });
  EXPECT_TRUE(Claim(0));
  Drain();
  PlayFab::PlayFabSettings::serverUrl = url;
  EXPECT_EQ(Server().value, 1);
  ASSERT_EQ(KeptGrants::Kept().size(), 1u);
  EXPECT_EQ(KeptGrants::Kept()[0].grantId, playerId_ + "-attendance-" + kToday);
  EXPECT_EQ(Mails("일일보상"), 0);
  engine::GameObject::Destroy(card->gameObject());
  Frames(2);
  Start();
  Frames(30);
  EXPECT_TRUE(KeptGrants::Kept().empty());
  EXPECT_EQ(Mails("일일보상 1Day"), 1);
  EXPECT_EQ(card->LastNum(), 1);
  EXPECT_FALSE(card->IsDay());
}

}  // namespace
