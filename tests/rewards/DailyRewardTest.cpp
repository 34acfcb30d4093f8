// The daily login gift against the server in-process: granted once a game day by what the stored date says,
// written back as a quoted time at +09:00, granted again one second after midnight, and a refusal of the
// server's day cap taken as given today.

#include "rewards/DailyRewardManager.h"

#include <gtest/gtest.h>

#include "foundation/Admin.h"
#include "foundation/TimeManager.h"
#include "server/PlayFabUtil.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;

class DailyReward : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    TimeManager::SetServerTimeSource([](std::function<void(TimeManager::ServerTimeAnswer)> answer) {
      auto shared = std::make_shared<std::function<void(TimeManager::ServerTimeAnswer)>>(std::move(answer));
      PlayFab::PlayFabClientAPI::GetTime(
          {}, [shared](const PlayFab::GetTimeResult& r) { (*shared)({r.Time, {}}); },
          [shared](const PlayFab::PlayFabError& e) { (*shared)({std::nullopt, e.GenerateErrorReport()}); });
    });
    engine::GameObject* go = engine::GameObject::Create("Managers");
    clock = go->AddComponent<TimeManager>();
    go->AddComponent<Admin>()->SetFirstStartCompleted(true);
    PlayFabLogin::Instance()->isSuccess = true;
    for (int i = 0; i < 100 && !clock->IsInitialized; ++i) rt_->Tick();
    ASSERT_TRUE(clock->IsInitialized);
  }
  void TearDown() override {
    TimeManager::SetServerTimeSource(nullptr);
    EmbeddedServerFixture::TearDown();
  }
  void Jump(int64_t ms) {
    serverMs_->fetch_add(ms);
    clock->serverStartTimeUtc.ticks += ms * 10'000;
  }
  std::string Today() const { return engine::FormatDateTime(clock->GetNow(), "yyyy-MM-dd"); }
  std::string Yesterday() const {
    engine::DateTime now = clock->GetNow();
    now.ticks -= engine::DateTime::kTicksPerDay;
    return engine::FormatDateTime(now, "yyyy-MM-dd");
  }
  // A new start of the game scene's gift check, run until it has answered.
  DailyRewardManager* Check() {
    if (gifts) engine::GameObject::Destroy(gifts->gameObject());
    gifts = engine::GameObject::Create("DailyRewardManager")->AddComponent<DailyRewardManager>();
    Frames(40);
    return gifts;
  }
  int Gifts() {
    int n = 0;
    for (const auto& item : server_->storage().GetInventory(playerId_, serverMs_->load())) n += item.itemId == "DailyReward";
    return n;
  }

  TimeManager* clock = nullptr;
  DailyRewardManager* gifts = nullptr;
};

TEST_F(DailyReward, TheStoredDateDecidesTodaysGift) {
  struct Case {
    const char* name;
    std::function<std::optional<std::string>()> stored;  // none: no key
    bool granted;
  };
  const Case cases[] = {
      {"no key", []() -> std::optional<std::string> { return std::nullopt; }, true},
      {"yesterday 23:59", [this]() -> std::optional<std::string> { return "\"" + Yesterday() + "T23:59:00.0000000+09:00\""; }, true},
      {"today 00:00", [this]() -> std::optional<std::string> { return "\"" + Today() + "T00:00:00.0000000+09:00\""; }, false},
      {"a time that does not read", []() -> std::optional<std::string> { return std::string("\"soon\""); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Jump(kDayMs);  // each case on a day of its own
    if (auto text = c.stored()) PlayFabUtil::SetUserData({{"DailyReward", *text}});
    else server_->storage().WipeUserData(playerId_);
    Frames(10);
    const int before = Gifts();
    Check();
    EXPECT_EQ(Gifts() - before, c.granted ? 1 : 0);
    EXPECT_EQ(gifts->giftsGranted, c.granted ? 1 : 0);
    EXPECT_EQ(DailyRewardManager::StoredDate(Stored("DailyReward")), std::optional<std::string>(Today()));
  }
}

// A date write lost after the grant: the next check asks again, the server's cap refuses, and the date is
// written so that no check asks again today.
TEST_F(DailyReward, ARefusalOfTheDaysCapMeansGivenToday) {
  Check();
  ASSERT_EQ(Gifts(), 1);
  const std::string lost = "\"2000-01-01T00:00:00.0000000+09:00\"";
  PlayFabUtil::SetUserData({{"DailyReward", lost}});
  Frames(10);
  Check();
  EXPECT_EQ(Gifts(), 1);
  EXPECT_EQ(gifts->giftsGranted, 0);
  EXPECT_EQ(DailyRewardManager::StoredDate(Stored("DailyReward")), std::optional<std::string>(Today()));
}

TEST_F(DailyReward, OneSecondAfterMidnightTheNextDaysGiftArrivesWithoutARestart) {
  Jump(15 * 3600 * 1000 - 20'000);  // 23:59:40
  Check();
  ASSERT_EQ(gifts->giftsGranted, 1);
  serverMs_->fetch_add(25'000);
  Frames(static_cast<int>(25 / kStep));
  Frames(20);
  EXPECT_EQ(gifts->giftsGranted, 2);
  EXPECT_EQ(Gifts(), 2);
  EXPECT_EQ(DailyRewardManager::StoredDate(Stored("DailyReward")), std::optional<std::string>("2026-01-02"));
}

}  // namespace
