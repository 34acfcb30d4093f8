/*
 * Follows a mission count from MissionUtil into the saved counters, with a real MissionManager
 * deciding which counter it lands in. The current step's progress type picks the plain key or the
 * same key with "OneTime" added, then the mission event is raised, and the pointer event too if
 * the counted type is the current one. Tests steer this by setting the step number and read the
 * results from the store and two event counts.
 */
#include "foundation/MissionUtil.h"

#include <gtest/gtest.h>

#include "engine/base/PlayerPrefs.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "rewards/MissionManager.h"
#include "rewards/MissionPointerUtil.h"
#include "tests/foundation/GameDeviceFixture.h"

using engine::PlayerPrefs;
using MT = Dev::MissionType;

namespace {

// progressType is 0 for a step counted cumulatively and 1 for one counted only while it runs.
Entity_Mission::Param Row(MT type, int progressType) {
  Entity_Mission::Param p;
  p.missionType = static_cast<int>(type);
  p.missionKey = EnumToString(type);
  p.missionProgressType = progressType;
  return p;
}

// Steps 1 and 2 of a short chain: Hunt_Count counted cumulatively, then Ring_Count counted during its step only.
class MissionCounters : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    // Step numbers index these rows directly. The None row fills index 0, so step 1 is Hunt_Count,
    // step 2 is Ring_Count, and step 3 is past the end.
    AddTables(std::vector{Row(MT::None, 0), Row(MT::Hunt_Count, 0), Row(MT::Ring_Count, 1)});
    missions = engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    // One frame lets the manager start before the tests use it.
    rt_->Tick();
    bus_->onMissionReceived.AddListener(nullptr, [this] { ++received; });
    pointerSub = MissionPointerUtil::PointerPooling.AddListener(nullptr, [this] { ++pointerPooled; });
  }
  void TearDown() override {
    // PointerPooling is static and outlives the fixture, while its listener captures this. Left
    // registered, it would write to a destroyed object when a later test raises the event.
    MissionPointerUtil::PointerPooling.RemoveListener(pointerSub);
    GameDeviceFixture::TearDown();
  }
  // -1 marks a key that was never written, keeping it apart from a counter stored as 0.
  static int Stored(const std::string& key) { return PlayerPrefs::GetInt(key, -1); }

  MissionManager* missions = nullptr;
  int received = 0;
  int pointerPooled = 0;
  EventSubscription pointerSub;
};

TEST_F(MissionCounters, CumulativeStepAddsUnderThePlainKeyAndPutsTheCurrentTypesPointerAway) {
  ASSERT_EQ(missions->Lv(), 1);
  EXPECT_EQ(Stored(KeyUtil::MissionLvKey), 1) << "a fresh save writes step 1";
  ASSERT_EQ(missions->CurrentMissionType(), MT::Hunt_Count);
  ObscuredPrefsManager::Set<int>("Hunt_Count", 10);

  MissionUtil::IncreaseMissionCount(MT::Hunt_Count, 3);
  MissionUtil::IncreaseMissionCount(MT::Hunt_Count, 4);
  // The 10 already stored is kept and added to: 10 + 3 + 4 = 17.
  EXPECT_EQ(Stored("Hunt_Count"), 17);
  EXPECT_FALSE(PlayerPrefs::HasKey("Hunt_CountOneTime"));
  EXPECT_EQ(received, 2);
  EXPECT_EQ(pointerPooled, 2);

  MissionUtil::IncreaseMissionCount(MT::Ring_Count, 1);
  EXPECT_EQ(Stored("Ring_Count"), 1) << "created at 0 first";
  EXPECT_EQ(received, 3) << "every count tells the chain";
  EXPECT_EQ(pointerPooled, 2) << "another type leaves the pointer";
  EXPECT_TRUE(ObscuredPrefsManager::GetAllKeysWithTypes().count("Ring_Count")) << "through the save layer";
}

TEST_F(MissionCounters, ResetStepCountsUnderOneTimeWhateverTheTypeCounted) {
  missions->SetLv(2);
  ObscuredPrefsManager::Set<int>("Hunt_Count", 10);
  // The current step's row decides the key, not the row of the type being counted. Hunt_Count's
  // own row is cumulative, yet during step 2 it goes to the OneTime key: 0 + 3 + 4 = 7.
  MissionUtil::IncreaseMissionCount(MT::Hunt_Count, 3);
  MissionUtil::IncreaseMissionCount(MT::Hunt_Count, 4);
  EXPECT_EQ(Stored("Hunt_CountOneTime"), 7);
  EXPECT_EQ(Stored("Hunt_Count"), 10) << "the cumulative counter is left alone";
  EXPECT_EQ(pointerPooled, 0) << "Hunt_Count is not step 2's type";
  MissionUtil::IncreaseMissionCount(MT::Ring_Count, 2);
  EXPECT_EQ(Stored("Ring_CountOneTime"), 2);
  EXPECT_EQ(pointerPooled, 1);
}

TEST_F(MissionCounters, PastTheLastRowEveryCountGoesOnUnderThePlainKey) {
  missions->SetLv(3);  // the chain has run out of rows
  EXPECT_EQ(missions->CurrentMissionType(), MT::None);
  for (int kill = 0; kill < 5; ++kill) EXPECT_NO_THROW(MissionUtil::IncreaseMissionCount(MT::Hunt_Count, 1));
  EXPECT_EQ(Stored("Hunt_Count"), 5);
  EXPECT_EQ(received, 5);
  // A step below the first row is treated like one past the last: the count goes on from 5 to 6
  // with no row looked up.
  missions->SetLv(-1);
  MissionUtil::IncreaseMissionCount(MT::Hunt_Count, 1);
  EXPECT_EQ(Stored("Hunt_Count"), 6);
}

TEST_F(MissionCounters, StageCounterHoldsTheLatestStageAndRaisesNothing) {
  // Stage progress is stored as given, not added: 40 then 12 leaves 12, where a sum would be 52.
  MissionUtil::IncreaseStageMissionCount(MT::Stage_Normal, 40);
  MissionUtil::IncreaseStageMissionCount(MT::Stage_Normal, 12);
  EXPECT_EQ(Stored("Stage_Normal"), 12) << "a smaller number lowers it";
  EXPECT_EQ(received, 0);
  EXPECT_EQ(pointerPooled, 0);
}

}  // namespace
