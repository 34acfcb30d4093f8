// The play-time tracker: the total kept across saves, one tracker per run, and the minutes that advance the
// five- and ten-minute daily quests.

#include "rewards/PlayTimeTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/PlayerPrefs.h"
#include "foundation/ObscuredPrefsManager.h"
#include "rewards/DailyQuestManager.h"
#include "tests/rewards/QuestScene.h"

namespace {

using Q = Dev::DailyQuestType;

// Runs the tracker on simulated frames and checks what it saves and which quests it completes.
// SetUp loads the quest table and starts the clock before a test adds its tracker through Track.
// The tracker is a single shared instance, so TearDown destroys the one left over before the scene
// goes.
class PlayTime : public QuestScene {
 protected:
  void SetUp() override {
    QuestScene::SetUp();
    std::vector<Entity_Achievement::Param> quests = Rows(std::vector<int>(12, 1));
    // Rows 9 and 10 get targets of 5 and 10, counted in minutes played. The other rows keep a
    // target of 1.
    quests[9].achievementCount = 5;
    quests[10].achievementCount = 10;
    Tables({}, quests);
    StartClock(Utc(2026, 3, 10, 3, 0, 0));
  }
  void TearDown() override {
    if (PlayTimeTracker* tracker = PlayTimeTracker::Instance()) engine::GameObject::Destroy(tracker->gameObject());
    rt_->Tick();
    QuestScene::TearDown();
  }
  PlayTimeTracker* Track() {
    return engine::GameObject::Create("PlayTimeTracker")->AddComponent<PlayTimeTracker>();
  }
};

TEST_F(PlayTime, ThreeAutosavesAddAboutThreeMinutesToTheSavedTotal) {
  ObscuredPrefsManager::Set<float>(PlayTimeTracker::kKey, 100.0f);
  PlayTimeTracker* tracker = Track();
  // Saves at about 60, 120 and 180 seconds bring the stored 100 to 280. The last second is only in
  // the live total, hence 281.
  Frames(181);
  EXPECT_NEAR(engine::PlayerPrefs::GetFloat(PlayTimeTracker::kKey, 0), 280, 0.5);
  EXPECT_NEAR(tracker->GetTotalPlayTimeSeconds(), 281, 0.5);
}

TEST_F(PlayTime, ASecondTrackerDestroysItselfAndLeavesTheFirstRunning) {
  PlayTimeTracker* first = Track();
  const engine::ObjectId firstId = first->gameObject()->id();
  engine::GameObject* second = Track()->gameObject();
  // The id is taken before the tick, since the pointer must not be used once the object is
  // destroyed.
  const engine::ObjectId secondId = second->id();
  rt_->Tick();
  EXPECT_EQ(PlayTimeTracker::Instance()->gameObject()->id(), firstId);
  EXPECT_FALSE(engine::ObjectTable::Resolve(secondId));
}

TEST_F(PlayTime, ANegativeOrUnreadableTotalLoadsAsZero) {
  // NaN fails every ordered comparison, so a plain test for less than zero would let it through.
  for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    ObscuredPrefsManager::Set<float>(PlayTimeTracker::kKey, bad);
    PlayTimeTracker* tracker = Track();
    EXPECT_EQ(tracker->savedPlayTime, 0);
    // Without this the next round's tracker would be a duplicate and destroy itself.
    engine::GameObject::Destroy(tracker->gameObject());
    rt_->Tick();
  }
}

TEST_F(PlayTime, TheFiveAndTenMinuteQuestsCompleteAtFiveAndTenGameMinutes) {
  auto* quests = engine::GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>();
  Track();
  // 299 seconds is one short of five minutes, the next two reach 301, and 300 more reach 601, just
  // past ten minutes.
  Frames(4 * 60 + 59);
  EXPECT_FALSE(quests->Find(Q::Daily_QuestPlay5Time)->IsClaimable());
  Frames(2);
  EXPECT_TRUE(quests->Find(Q::Daily_QuestPlay5Time)->IsClaimable());
  EXPECT_FALSE(quests->Find(Q::Daily_QuestPlay10Time)->IsClaimable());
  Frames(5 * 60);
  EXPECT_TRUE(quests->Find(Q::Daily_QuestPlay10Time)->IsClaimable());
}

}  // namespace
