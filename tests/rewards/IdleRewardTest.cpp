// The idle reward against the server in-process on a scripted clock: what time away is worth, the last-seen
// time read and written, the badge and the full popup with its claims, and an offer kept across a restart.

#include "rewards/IdleRewardManager.h"

#include <gtest/gtest.h>

#include "economy/AdmobManager.h"
#include "economy/Roulettes.h"
#include "economy/ShopManager.h"
#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ServerClock.h"
#include "foundation/TimeManager.h"
#include "platform/AdServiceStandIn.h"
#include "rewards/Popup_idle_reward.h"
#include "tests/rewards/RewardScene.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "ui/AlarmPopup.h"

namespace {

using RT = Dev::RewardType;

// ---- what time away is worth

TEST(IdleRewardWorth, TimeAwayGivesKillsGradeAndText) {
  struct Case {
    double minutes;
    int minMinutes;
    bool offered;
    int kills;
    int grade;
    const char* text;
  } cases[] = {
      {4, 5, false, 0, 0, ""},
      {-30, 5, false, 0, 0, ""},  // a clock moved back
      {1.5, 1, true, 20, 0, "00:01:30"},
      {45, 5, true, 900, 1, "00:45:00"},
      {200, 5, true, 2400, 2, "03:20:00 (MAX)"},
      {26 * 60, 5, true, 2400, 2, "26:00:00 (MAX)"},  // whole hours: a day is not dropped
  };
  for (const Case& c : cases) {
    auto worth = IdleRewardManager::Evaluate(c.minutes, 120, c.minMinutes, 20, 1);
    ASSERT_EQ(worth.has_value(), c.offered) << c.minutes;
    // A row without an offer ends here, so its kills, grade and text are never compared.
    if (!worth) continue;
    EXPECT_EQ(worth->kills, c.kills) << c.minutes;
    EXPECT_EQ(worth->grade, c.grade) << c.minutes;
    EXPECT_EQ(worth->afktime, c.text) << c.minutes;
  }
}

TEST(IdleRewardWorth, LastSeenTimeRoundTripsInTheQuotedKoreanForm) {
  // The last part counts ticks of 100 nanoseconds, which fill the seven decimals of the text
  // exactly, so nothing is lost on the way back.
  auto now = engine::DateTime::FromParts(2026, 1, 1, 9, 0, 5, 1234567);
  const std::string text = IdleRewardManager::FormatLastSeen(*now);
  // The quotes belong to the stored value. The time is taken as Korean already: 09:00:05 stays
  // 09:00:05 and only gains the offset, and parsing returns the same Korean ticks, not UTC.
  EXPECT_EQ(text, "\"2026-01-01T09:00:05.1234567+09:00\"");
  EXPECT_EQ(IdleRewardManager::ParseLastSeen(text)->ticks, now->ticks);
  EXPECT_FALSE(IdleRewardManager::ParseLastSeen("\"soon\"").has_value());
}

// ---- the check and the popups on the server in-process

class IdleReward : public RewardScene<EmbeddedServerFixture> {
 protected:
  // Builds a small world with round numbers: 20 kills a minute, each worth 10 gold and 3
  // experience, offered from 5 minutes away. The expected amounts in the tests below follow from
  // these. The flag and the last toast are static, so they are cleared here to keep one test from
  // seeing another's.
  void SetUp() override {
    RegisterRoulettes();  // the ad claim's wheel, among the templates the scene's pools are made from
    RewardScene<EmbeddedServerFixture>::SetUp();
    IdleRewardState::_isIdleReward = false;
    AlarmPopup::ClearLastShown();
    UseServerClock();
    tables = AddTables();
    tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
    Config("ReconnectMinTime", "5");
    Config("ReconnectGoldRewardMultiplier", "1");
    Config("monsterKillsPerMinute", "20");
    tables->entityStage = std::make_shared<Entity_Stage>();
    Entity_Stage::Sheet normal{"Normal", {}};
    // Three equal stages, so the amounts do not depend on which of them is used.
    for (int i = 0; i <= 2; ++i) {
      Entity_Stage::Param p;
      p.mobGold = 10;
      p.mobExp = 3;
      p.luckBoxNum = 0;
      normal.list.push_back(p);
    }
    tables->entityStage->sheets.push_back(normal);
    tables->entityLuck = std::make_shared<Entity_Luck>();
    Entity_Luck::Sheet box;
    Entity_Luck::Param gems;
    gems.luckReward = {{static_cast<int>(RT::Gem), 5}};
    box.list.push_back(gems);
    // One row with all the weight: each lucky box that pays gives 5 gems. The tests read the gem
    // total from the popup's list, so the number of boxes need not be known.
    box.gachaProbability = {1};
    tables->entityLuck->sheets.push_back(box);
    LoadCats();
    engine::GameObject* go = engine::GameObject::Create("Managers");
    admin = go->AddComponent<Admin>();
    admin->SetFirstStartCompleted(true);
    canvases->Idle_reward_gold_Pos = canvases->canvas;
    // Records each experience payment separately, so a test can check how often it was paid as
    // well as how much.
    bus_->expEvent.AddListener(bus_, [this](float exp) { expGiven.push_back(exp); });
  }
  // The flag, the ad settings and the time source are static and would carry over into the next
  // test.
  void TearDown() override {
    IdleRewardState::_isIdleReward = false;
    AdServiceStandIn::settings = {};
    TimeManager::SetServerTimeSource(nullptr);
    RewardScene<EmbeddedServerFixture>::TearDown();
  }
  // Values go in as text. Adding a key again replaces its value, which the bad configuration test
  // relies on.
  void Config(const char* key, const char* value) {
    tables->entityGlobalConfig->keyValueManager.AddData(key, ValueType::Int, value);
  }
  // The server's last-seen time set `minutes` before its clock (Korean time).
  void LastSeenMinutesAgo(double minutes) {
    // Starts from the server's clock and not the game's, so it works before StartIdle has made a
    // TimeManager. The UTC time is moved to Korean time because the stored form carries +09:00.
    engine::DateTime korean = engine::DateTime::FromSysTime(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(serverMs_->load())));
    korean.ticks += TimeManager::KOREA_UTC_OFFSET * engine::DateTime::kTicksPerHour;
    // Multiplied before the cast, so fractions of a minute survive. A negative argument puts the
    // last-seen time in the future.
    korean.ticks -= static_cast<std::int64_t>(minutes * engine::DateTime::kTicksPerMinute);
    SetStored(IdleRewardManager::FormatLastSeen(korean));
  }
  // Writes straight to the server, past the manager, so any text can be stored, even one that is
  // not a time.
  void SetStored(const std::string& value) {
    PutOnServer(KeyUtil::LastSavedTimeKey, value);
  }
  // One start of the idle check. Set the last-seen time first, because the manager reads it and
  // writes the new one during these 60 frames. The clock is made once and kept, so a second call
  // acts as a restart of the manager alone. Destroy the earlier manager before that.
  IdleRewardManager* StartIdle() {
    if (!clock) clock = engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    idle = engine::GameObject::Create("IdleRewardManager")->AddComponent<IdleRewardManager>();
    Frames(60);
    return idle;
  }
  Popup_idle_reward* Badge() {
    Popup_idle_reward* badge = Popup_idle_reward::Instance.get();
    // The popup object can exist while hidden, so only one that is active counts as a badge on
    // show.
    return badge && badge->gameObject()->activeInHierarchy() ? badge : nullptr;
  }
  // Clicks the badge as a player would. There must be one on show, so call it only after a start
  // that made an offer. The result is null if no full popup opened.
  Popup_full_idleReward* OpenFull() {
    Badge()->button->onClick.Invoke();
    Frames(2);
    return engine::FindObjectOfType<Popup_full_idleReward>();
  }
  // Rounded to the nearest frame, since the division can land just under a whole number and a
  // plain cast would lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
  // The wheel the ad claim opened, made to land on `multiplier` whatever segment it picks.
  PopUp_Full_adRulette* Wheel(float multiplier) {
    auto* wheel = engine::FindObjectOfType<PopUp_Full_adRulette>();
    // Every segment gets the same value, so the random pick no longer matters. A null result means
    // that no wheel was opened, which the skipped ad test expects.
    if (wheel) std::fill(wheel->rewardMultipliers.begin(), wheel->rewardMultipliers.end(), multiplier);
    return wheel;
  }
  TableManager* tables = nullptr;
  TimeManager* clock = nullptr;
  Admin* admin = nullptr;
  IdleRewardManager* idle = nullptr;
  std::vector<float> expGiven;
};

TEST_F(IdleReward, AFirstStartOffersNothingAndWritesTheTime) {
  StartIdle();
  EXPECT_EQ(Badge(), nullptr);
  EXPECT_FALSE(IdleRewardState::_isIdleReward);
  auto written = IdleRewardManager::ParseLastSeen(Stored(KeyUtil::LastSavedTimeKey));
  ASSERT_TRUE(written.has_value()) << Stored(KeyUtil::LastSavedTimeKey);
  // Not equal, because the clock ran on through the remaining frames after the write.
  EXPECT_LT(std::abs(written->ticks - clock->GetNow().ticks), engine::DateTime::kTicksPerMinute);
}

TEST_F(IdleReward, TimeAwayShowsTheBadgeFromTheValueBeforeTheWrite) {
  LastSeenMinutesAgo(200);
  const std::string before = Stored(KeyUtil::LastSavedTimeKey);
  // The order matters here: had the new time been written before the old one was read, the time
  // away would be nearly zero and no badge would appear.
  StartIdle();
  ASSERT_NE(Badge(), nullptr);
  EXPECT_TRUE(IdleRewardState::_isIdleReward);
  EXPECT_EQ(Badge()->offer.grade, 2);
  EXPECT_EQ(Badge()->time->text(), "방치시간 03:20:00 (MAX)");
  // 200 minutes are capped at 120, and 120 * 20 = 2400.
  EXPECT_EQ(idle->RewardAmount(), 2400);
  EXPECT_NE(Stored(KeyUtil::LastSavedTimeKey), before);  // written after the read
  EXPECT_TRUE(IdleRewardState::Kept().has_value());

  // A resume while the offer waits neither offers again nor writes.
  const std::string written = Stored(KeyUtil::LastSavedTimeKey);
  // One minute later on the server, so a write on resume would leave a different text and be
  // noticed.
  serverMs_->fetch_add(60'000);
  idle->OnApplicationPause(false);
  Frames(30);
  EXPECT_EQ(Stored(KeyUtil::LastSavedTimeKey), written);
}

TEST_F(IdleReward, NoRewardForShortBackwardsOrUnreadableTimes) {
  // Four minutes is under the minimum of 5, "back" lies 30 minutes ahead of the clock, and the
  // last is no time at all.
  for (const char* stored : {"short", "back", "\"garbage\""}) {
    if (std::string(stored) == "short") LastSeenMinutesAgo(4);
    else if (std::string(stored) == "back") LastSeenMinutesAgo(-30);
    else SetStored(stored);
    const std::string before = Stored(KeyUtil::LastSavedTimeKey);
    IdleRewardManager* manager = StartIdle();
    EXPECT_EQ(Badge(), nullptr) << stored;
    // Even an unusable value is replaced, so the next check measures from a good time.
    EXPECT_NE(Stored(KeyUtil::LastSavedTimeKey), before) << stored;  // the new time is written
    // The next round starts a manager of its own, and this one must not run beside it.
    engine::GameObject::Destroy(manager->gameObject());
    Frames(1);
  }
}

TEST_F(IdleReward, WithoutServerTimeNothingIsReadOrWritten) {
  // Set before StartIdle makes the clock, so that no request gets a real answer.
  TimeManager::SetServerTimeSource([](auto answer) { answer({std::nullopt, "unreachable"}); });
  // Long enough for a full offer, so a missing badge shows that the check held back and not that
  // there was nothing to give.
  LastSeenMinutesAgo(200);
  const std::string before = Stored(KeyUtil::LastSavedTimeKey);
  engine::LogCapture quiet;
  StartIdle();
  // Plenty of further frames, to show that the check does not give up waiting and go on without
  // server time.
  Frames(600);
  EXPECT_FALSE(IsServerTime(clock));
  EXPECT_EQ(Badge(), nullptr);
  EXPECT_EQ(Stored(KeyUtil::LastSavedTimeKey), before);
}

TEST_F(IdleReward, ABadConfigurationToastsAndSendsNothing) {
  // Replaces the 5 from SetUp. A minimum of 0 counts as a table error: the player sees a toast and
  // the check ends before the write.
  tables->entityGlobalConfig->keyValueManager.AddData("ReconnectMinTime", ValueType::Int, "0");
  StartIdle();
  ASSERT_TRUE(AlarmPopup::LastShown().has_value());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "방치시간 테이블 오류");
  // This is the text Stored gives for an absent key, so nothing was sent.
  EXPECT_EQ(Stored(KeyUtil::LastSavedTimeKey), "<missing>");
}

TEST_F(IdleReward, OpeningPaysExperienceAndCatKillsOnceAndTheClaimPaysTheList) {
  // Kills are otherwise shared between the groups, and no single count could be checked.
  cats->petGroups.resize(1);  // one cat group takes every kill
  // 90 minutes at 20 kills each make 1,800 kills.
  LastSeenMinutesAgo(90);
  StartIdle();
  Popup_full_idleReward* full = OpenFull();
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(Badge(), nullptr);
  ASSERT_EQ(expGiven.size(), 1u);
  // From 60 to 100 percent of the kills give experience, 3 each: between 3,240 and 5,400. The 1
  // taken off leaves room for float rounding.
  EXPECT_GE(expGiven[0], 3 * 0.6f * 1800 - 1);
  EXPECT_LE(expGiven[0], 3 * 1800.0f);
  EXPECT_EQ(cats->petGroups[0].petItem.front().killCount, 1800);
  // Lucky boxes (5 gems each) and the gold of 1,800 kills.
  ASSERT_EQ(full->itemResultDatas.size(), 2u);
  EXPECT_EQ(full->itemResultDatas[0]->rewardType, RT::Gem);
  EXPECT_EQ(full->itemResultDatas[1]->rewardType, RT::Gold);
  EXPECT_EQ(full->itemResultDatas[1]->rewardValue, BigDouble(18000));
  const BigDouble gems = full->itemResultDatas[0]->rewardValue;
  // A static counter that other tests also raise, so only the difference is compared.
  const int claims = IdleRewardManager::claims;
  full->getReward->onClick.Invoke();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(18000));
  EXPECT_EQ(Wallet(RT::Gem), gems);
  // Opening the popup paid experience and cat kills, but the offer stays pending until a claim
  // clears both the flag and the kept copy.
  EXPECT_FALSE(IdleRewardState::_isIdleReward);
  EXPECT_FALSE(IdleRewardState::Kept().has_value());
  EXPECT_EQ(IdleRewardManager::claims, claims + 1);
}

TEST_F(IdleReward, ExactlyAHundredGemsClaimsHalfAgainAndLeavesNone) {
  // 10 minutes make 200 kills and 2,000 gold, so the claim at one and a half times pays 3,000.
  LastSeenMinutesAgo(10);
  StartIdle();
  Popup_full_idleReward* full = OpenFull();
  ASSERT_NE(full, nullptr);
  const BigDouble gold = full->itemResultDatas.back()->rewardValue;
  const BigDouble boxGems = full->itemResultDatas.front()->rewardValue;
  GoodsData& gem = goods->goodsDatas[static_cast<size_t>(RT::Gem)];
  gem.SetValue(BigDouble(99));
  full->getGemReward->onClick.Invoke();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(0));  // too few: nothing happens
  gem.SetValue(BigDouble(100));
  full->getGemReward->onClick.Invoke();
  EXPECT_EQ(Wallet(RT::Gold), gold * BigDouble(1.5));
  // The price and part of the reward are both gems. Exactly one and a half times the box gems
  // remain, so the whole 100 was taken.
  EXPECT_EQ(Wallet(RT::Gem), boxGems * BigDouble(1.5));
}

TEST_F(IdleReward, TheAdClaimPaysTheWheelsMultiplierAndAnAdNotWatchedPaysNothing) {
  // One outcome per ad, in order: the first is skipped, the second watched to the end. Set before
  // Instance() is called, so that the service has them from its first ad.
  AdServiceStandIn::settings.outcomes = {AdOutcome::Skipped, AdOutcome::Rewarded};
  AdmobManager::Instance();
  LastSeenMinutesAgo(10);
  StartIdle();
  Seconds(1.5);  // the first ad has loaded
  Popup_full_idleReward* full = OpenFull();
  ASSERT_NE(full, nullptr);
  const BigDouble gold = full->itemResultDatas.back()->rewardValue;
  auto* stand = static_cast<AdServiceStandIn*>(AdmobManager::Instance()->service());
  full->getAdsReward->onClick.Invoke();
  full->getAdsReward->onClick.Invoke();  // a second tap while the ad shows starts nothing more
  Seconds(6);
  EXPECT_EQ(stand->shown(), 1);
  ASSERT_TRUE(AlarmPopup::LastShown().has_value());
  // The toast says that the ad failed or was cancelled.
  EXPECT_EQ(AlarmPopup::LastShown()->text, "광고 실패 또는 취소됨");
  EXPECT_EQ(Wheel(3), nullptr);
  EXPECT_TRUE(full->gameObject()->activeInHierarchy()) << "the claims stay open";
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(0));

  full->getAdsReward->onClick.Invoke();
  Seconds(6);
  EXPECT_EQ(stand->shown(), 2);
  // Pinned to 3 before the spin, so 2,000 gold becomes 6,000 wherever the wheel stops.
  PopUp_Full_adRulette* wheel = Wheel(3);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(full->popupAdRulette.get(), wheel);
  EXPECT_TRUE(IdleRewardState::_isIdleReward) << "nothing is paid before the wheel stops";
  wheel->spinButton->onClick.Invoke();
  // Time for the wheel to stop. The payout, the cleared offer and the closed popup all wait for
  // that.
  Seconds(3.5);
  EXPECT_EQ(Wallet(RT::Gold), gold * BigDouble(3));
  EXPECT_FALSE(IdleRewardState::_isIdleReward);
  EXPECT_FALSE(IdleRewardState::Kept().has_value());
  EXPECT_FALSE(full->gameObject()->activeInHierarchy());
}

TEST_F(IdleReward, WithTheAdRemoverTheAdClaimGoesStraightToTheWheel) {
  auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  LastSeenMinutesAgo(10);
  StartIdle();
  shop->ShopServerData[ShopManager::kAdRemover] = ServerDataEntry{};  // after the shop's own load
  Popup_full_idleReward* full = OpenFull();
  ASSERT_NE(full, nullptr);
  const BigDouble gold = full->itemResultDatas.back()->rewardValue;
  // Counted across the whole test run, so the value from before the click is what to compare with.
  const int watched = AdUtil::adsWatched;
  full->getAdsReward->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(AdUtil::adsWatched, watched);
  PopUp_Full_adRulette* wheel = Wheel(2);
  ASSERT_NE(wheel, nullptr);
  wheel->spinButton->onClick.Invoke();
  Seconds(3.5);
  EXPECT_EQ(Wallet(RT::Gold), gold * BigDouble(2));
}

TEST_F(IdleReward, ExperienceUsesAllKillsBelowTenAndSixtyToAHundredPercentFromTen) {
  // Below ten kills there is no chance involved: 9 * 3 = 27.
  EXPECT_EQ(Popup_full_idleReward::GrantIdleExp(9), 27.0f);
  // The share is random, so it is drawn several times. Ten kills use between 6 and 10 of them, for
  // 18 to 30 experience.
  for (int i = 0; i < 20; ++i) {
    const float exp = Popup_full_idleReward::GrantIdleExp(10);
    EXPECT_GE(exp, 18.0f);
    EXPECT_LE(exp, 30.0f);
  }
}

TEST_F(IdleReward, ARestartWithThePopupOpenOffersTheSameListAndPaysNoSecondExperience) {
  LastSeenMinutesAgo(60);
  StartIdle();
  Popup_full_idleReward* full = OpenFull();
  ASSERT_NE(full, nullptr);
  const BigDouble gold = full->itemResultDatas.back()->rewardValue;
  // Summed over both groups because the split between them is not fixed. Only the total of 1,200
  // kills must stay the same.
  const int kills = cats->petGroups[0].petItem.front().killCount + cats->petGroups[1].petItem.front().killCount;
  // The game quits: the scene's objects go, the save stays.
  engine::GameObject::Destroy(full->gameObject());
  engine::GameObject::Destroy(idle->gameObject());
  // A new process would start with this flag unset, so it is cleared by hand.
  IdleRewardState::_isIdleReward = false;
  Frames(1);
  // One minute away is under the minimum of 5 and earns nothing, so the badge after this start can
  // only come from the kept offer.
  serverMs_->fetch_add(60'000);
  StartIdle();
  ASSERT_NE(Badge(), nullptr);
  full = OpenFull();
  ASSERT_NE(full, nullptr);
  // The kept offer remembers that it was opened, so opening it again pays neither experience nor
  // cat kills. Only the list is still owed.
  EXPECT_EQ(expGiven.size(), 1u);
  EXPECT_EQ(cats->petGroups[0].petItem.front().killCount + cats->petGroups[1].petItem.front().killCount, kills);
  full->getReward->onClick.Invoke();
  EXPECT_EQ(Wallet(RT::Gold), gold);
}

TEST_F(IdleReward, ALuckyBoxRowOutsideTheSheetIsSkipped) {
  // The sheet has the single row 0, so 7 and -1 drop out. The two boxes left are merged into one
  // entry of 10 gems, and 3 kills give 30 gold.
  auto list = Popup_full_idleReward::BuildList({0, 7, -1, 0}, 3);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->rewardValue, BigDouble(10));
  EXPECT_EQ(list[1]->rewardValue, BigDouble(30));
}

}  // namespace
