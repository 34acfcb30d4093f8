// The daily quests on a scripted game clock: counting up to the target, a claim once a day, claim-all, the
// all-clear quest, the reset one second past midnight (UTC+9) and at the first start of a later game day.

#include "rewards/DailyQuestManager.h"

#include <gtest/gtest.h>

#include "engine/base/PlayerPrefs.h"
#include "foundation/ObscuredPrefsManager.h"
#include "rewards/AchManager.h"
#include "tests/rewards/QuestScene.h"

namespace {

using Q = Dev::DailyQuestType;
using RT = Dev::RewardType;
using engine::PlayerPrefs;

// The real DailyQuestManager driven from outside: counts go in as bus events, and results are read
// from its quest data, the wallet and PlayerPrefs. Saved prefs outlive a manager within one test,
// which is what lets Restart stand for quitting and starting the game.
class DailyQuests : public QuestScene {
 protected:
  // Quest 0 (the all-clear) and quests 1 and 2, on a clock at 2026-03-10 12:00 in Korea.
  void SetUp() override {
    QuestScene::SetUp();
    // Every claim pays 10 gold. The all-clear and quest 1 (slot coin) need one count and quest 2
    // (dungeon gold) needs two, so the tests can hold quest 2 half done.
    Tables(Rows({10}), Rows({1, 1, 2}));
    // Korea is nine hours ahead, so 03:00 UTC is noon there, far from the midnight reset.
    clock = StartClock(Utc(2026, 3, 10, 3, 0, 0));
    Restart();
  }
  void Restart() {
    if (manager) {
      engine::GameObject::Destroy(manager->gameObject());
      // A frame between the two managers, so that the destroyed one is gone before its successor
      // starts on the same bus and prefs.
      rt_->Tick();
    }
    manager = engine::GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>();
    for (int i = 0; i < 3 && !manager->isInit; ++i) rt_->Tick();
    // A failure here in SetUp skips the test body, but in a Restart called from a test it only
    // leaves this helper and the test runs on.
    ASSERT_TRUE(manager->isInit);
  }
  void Count(Q type, int times = 1) {
    for (int i = 0; i < times; ++i) bus_->DailyQuestEvent.Invoke(type);
  }
  // Replaces only the clock. The tests follow it with Restart so that a fresh manager starts
  // against the new time.
  void NextClock(engine::DateTime utc) {
    engine::GameObject::Destroy(clock->gameObject());
    rt_->Tick();
    clock = StartClock(utc);
  }
  // Needs a quest that the manager knows. The data belongs to the current manager, so fetch it
  // again after Restart instead of keeping the reference.
  DailyQuestData& Quest(Q type) { return *manager->Find(type); }

  TimeManager* clock = nullptr;
  DailyQuestManager* manager = nullptr;
};

TEST_F(DailyQuests, AQuestCountsUpToItsTargetAndIsClaimedOnceThatDay) {
  int badges = 0;
  bus_->RedDot.AddListener(nullptr, [&](RedDotType type, bool on) { badges += type == RedDotType::Archivement && on; });
  // Five events against a target of 2: the count stops at 2, and the badge is raised once, on
  // reaching the target, not again by the three events left over.
  Count(Q::Daily_QuestDungeonGold_Count, 5);
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonGold_Count).count, 2) << "the count never passes the target";
  EXPECT_EQ(badges, 1);
  EXPECT_TRUE(manager->HasRedDot());

  Quest(Q::Daily_QuestDungeonGold_Count).GetReward();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(10));
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonGold_Count).count, 0);
  EXPECT_TRUE(Quest(Q::Daily_QuestDungeonGold_Count).IsRewardedToday());
  // The stored day is the Korean date as yyyyMMdd.
  EXPECT_EQ(PlayerPrefs::GetString("DailyQuest_CompleteDate_Daily_QuestDungeonGold_Count", ""), "20260310");
  // Enough events to fill the quest again. They are ignored because it is already claimed today,
  // so the second GetReward leaves the gold at 10.
  Count(Q::Daily_QuestDungeonGold_Count, 2);
  Quest(Q::Daily_QuestDungeonGold_Count).GetReward();
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonGold_Count).count, 0) << "no counting once claimed today";
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(10));
  EXPECT_FALSE(manager->HasRedDot());
}

TEST_F(DailyQuests, TheAllClearStepComesOnceEveryOtherQuestIsClaimedAndIsPaidByTheNextClaimAll) {
  EXPECT_FALSE(manager->GetAllRewards()) << "nothing claimable";
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(0));

  Count(Q::Daily_QuestDungeonSlotCoin_Count);
  Quest(Q::Daily_QuestDungeonSlotCoin_Count).GetReward();
  EXPECT_EQ(Quest(Q::Daily_QuestComplete_Count).count, 0) << "quest 2 is still open";
  Count(Q::Daily_QuestDungeonGold_Count, 2);
  // Claim-all reaches the all-clear quest before quest 2 is paid. Gold goes from 10 to 20, and the
  // step raised by that last claim waits for the next call, which brings it to 30.
  EXPECT_TRUE(manager->GetAllRewards());
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(20));
  EXPECT_EQ(Quest(Q::Daily_QuestComplete_Count).count, 1) << "one all-clear step";
  EXPECT_FALSE(Quest(Q::Daily_QuestComplete_Count).IsRewardedToday()) << "visited before it was raised";

  EXPECT_TRUE(manager->GetAllRewards());
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(30));
  // The all-clear itself is included: quests 1 and 2 plus quest 0.
  EXPECT_EQ(manager->ClaimedToday(), 3);
  manager->TryCompleteAllClearQuest();
  EXPECT_EQ(Quest(Q::Daily_QuestComplete_Count).count, 0) << "once a day";
}

TEST_F(DailyQuests, OneSecondPastMidnightEveryQuestResetsAndTheCoversHide) {
  NextClock(Utc(2026, 3, 10, 14, 59, 58));  // 23:59:58 in Korea
  Restart();
  Count(Q::Daily_QuestDungeonSlotCoin_Count);
  Quest(Q::Daily_QuestDungeonSlotCoin_Count).GetReward();
  Count(Q::Daily_QuestDungeonGold_Count);
  int resets = 0;
  manager->DailyQuestReset.AddListener(nullptr, [&] { ++resets; });

  // From 23:59:58, two and a half seconds lead to 00:00:00.5, past midnight but before the reset.
  // One more second gives 00:00:01.5, with the reset fired exactly once.
  Frames(2.5);
  EXPECT_EQ(resets, 0) << "not before 00:00:01";
  Frames(1);
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(Quest(Q::Daily_QuestDungeonSlotCoin_Count).IsRewardedToday());
  // The reset removes the date key instead of leaving yesterday's date in it.
  EXPECT_FALSE(PlayerPrefs::HasKey("DailyQuest_CompleteDate_Daily_QuestDungeonSlotCoin_Count"));
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonGold_Count).count, 0) << "progress resets too";
  // The default of -1 tells a written zero from a key that is missing.
  EXPECT_EQ(PlayerPrefs::GetInt("Daily_QuestDungeonGold_Count", -1), 0);
}

TEST_F(DailyQuests, ARestartTheSameDayKeepsTodaysProgressAndAStartOnALaterDayResetsIt) {
  Count(Q::Daily_QuestDungeonGold_Count);
  Count(Q::Daily_QuestDungeonSlotCoin_Count);
  Quest(Q::Daily_QuestDungeonSlotCoin_Count).GetReward();
  ObscuredPrefsManager::Set("DailyQuest_CompleteDate_Daily_QuestDungeonCandy_Count", "2026031");  // not a date
  Restart();
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonGold_Count).count, 1);
  EXPECT_TRUE(Quest(Q::Daily_QuestDungeonSlotCoin_Count).IsRewardedToday());

  // Noon in Korea on the following day. No manager was running at midnight, so the reset has to
  // come from the start itself.
  NextClock(Utc(2026, 3, 11, 3, 0, 0));
  Restart();
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonGold_Count).count, 0);
  EXPECT_FALSE(Quest(Q::Daily_QuestDungeonSlotCoin_Count).IsRewardedToday());
  Count(Q::Daily_QuestDungeonSlotCoin_Count);
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonSlotCoin_Count).count, 1) << "counts again on the new day";
}

TEST_F(DailyQuests, AMissingCountLoadsAsZeroAndIsWrittenBack) {
  // No test step has counted anything yet: the zero was written by the manager's own load in
  // SetUp.
  EXPECT_EQ(PlayerPrefs::GetInt("Daily_QuestDungeonGold_Count", -1), 0);
  EXPECT_EQ(Quest(Q::Daily_QuestDungeonGold_Count).count, 0);
}

}  // namespace
