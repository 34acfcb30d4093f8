// The mission chain's bar and claim: progress and its text, the claim that pays and moves on, the counters of
// steps that count during their own step only, the chain's end, the stage limit, and the growth and level keys
// that belong to those features.

#include "rewards/MissionManager.h"

#include <gtest/gtest.h>

#include "engine/base/PlayerPrefs.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "rewards/AttendanceManager.h"
#include "rewards/MissionPointerUtil.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/rewards/RewardScene.h"
#include "ui/MenuOpener.h"

namespace {

using engine::PlayerPrefs;
using MT = Dev::MissionType;
using RT = Dev::RewardType;

// Builds one table row. The progress kind decides which counter the step reads: kTotal the running
// total stored under the type's name, kReset a separate one with OneTime added to that name. The
// braces in the description are filled with the target count, and a limitStage of 0 sets no stage
// limit.
Entity_Mission::Param Row(MT type, int start, int target, int progress, int reward = 50, bool pointer = false,
                          int limitStage = 0) {
  Entity_Mission::Param p;
  p.missionType = static_cast<int>(type);
  p.missionKey = EnumToString(type);
  p.missionStartCount = start;
  p.missionCount = target;
  p.missionProgressType = progress;
  p.rewardType = static_cast<int>(RT::Gold);
  p.rewardValue = reward;
  p.missionDesc = "목표 {}";
  p.pointer = pointer;
  p.limitStage = limitStage;
  return p;
}
constexpr int kTotal = MissionManager::kTotal, kReset = MissionManager::kReset;

// Runs a MissionManager on a table each test supplies, without a server. Tests write counters
// straight into the stored prefs, call MissionCheck to make the manager read them, and look at the
// bar's texts and claim button. GetReward pays and moves the level on immediately, while the bar's
// slide takes further frames, so the new step's text is checked after a wait.
class MissionChain : public RewardScene<GameDeviceFixture> {
 protected:
  void Start(std::vector<Entity_Mission::Param> steps) {
    // A filler row takes index 0, so the mission level equals the list index and the caller's
    // first step is level 1. The table has to be in place before the manager is created and
    // ticked.
    steps.insert(steps.begin(), Row(MT::None, 0, 1, kTotal));
    AddTables(steps);
    missions = engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    rt_->Tick();
  }
  // Turns seconds into ticks, rounding to the nearest whole step so that a floating-point quotient
  // just under a whole number doesn't lose a tick.
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) rt_->Tick();
  }
  std::string BarText() const { return missions->missionTmp->text(); }
  std::string Progress() const { return missions->sliderTmp->text(); }
  bool Claimable() const { return missions->successBtn->gameObject()->activeSelf(); }

  MissionManager* missions = nullptr;
};

// Progress is counted from the start value: start 10, target 30, count 25 gives 25-10 over 30-10,
// or 15/20. A range that is empty or reversed shows "error". The claim looks only at whether the
// count has reached the target, so 30..30 at 40 can be claimed and 40..30 at 10 cannot. The
// description shows the plain target, not the difference.
TEST_F(MissionChain, TheBarShowsTheStepItsProgressAndTheClaimOnceTheTargetIsMet) {
  struct Case {
    int start, target, count;
    const char* progress;
    bool claim;
  } cases[] = {{10, 30, 25, "15/20", false}, {10, 30, 30, "완료", true}, {10, 30, 31, "완료", true},
               {10, 30, 10, "0/20", false},   {30, 30, 40, "error", true}, {40, 30, 10, "error", false}};
  Start({Row(MT::Hunt_Count, 0, 1, kTotal)});
  TableManager* tables = TableManager::Instance();
  for (const Case& c : cases) {
    // Index 1 is the first real step. The row is a reference into the live table, so the manager
    // sees each case on its next check without being rebuilt.
    auto& row = tables->entityMission->sheets[0].list[1];
    row.missionStartCount = c.start;
    row.missionCount = c.target;
    ObscuredPrefsManager::Set<int>("Hunt_Count", c.count);
    missions->MissionCheck();
    EXPECT_EQ(Progress(), c.progress) << c.start << ".." << c.target << " at " << c.count;
    EXPECT_EQ(Claimable(), c.claim) << c.start << ".." << c.target << " at " << c.count;
    EXPECT_EQ(BarText(), "[1] 목표 " + std::to_string(c.target) + "\n<sprite name=Gold>x50");
  }
}

// The first check finds no key, stores 0 and stops before drawing; the second finds the 0 and
// draws it.
TEST_F(MissionChain, AMissingCounterIsWrittenAtZeroAndTheBarKeepsItsOldTextUntilTheNextCheck) {
  Start({Row(MT::Hunt_Count, 0, 10, kTotal)});
  missions->sliderTmp->SetText("old");
  missions->MissionCheck();
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("Hunt_Count", -1), 0);
  EXPECT_EQ(Progress(), "old");
  missions->MissionCheck();
  EXPECT_EQ(Progress(), "0/10");
}

// These keys hold real levels owned by other features, so the mission code must neither create nor
// reset them. A missing one counts as level 1, giving 1/10 and, after the claim, 1/5 for the
// player level.
TEST_F(MissionChain, GrowthAndLevelKeysAreNeverWrittenAndAMissingOneReadsAsLevelOne) {
  Start({Row(MT::Growth_Atk_Lv, 0, 10, kTotal), Row(MT::Player_Lv, 0, 5, kTotal)});
  missions->MissionCheck();
  EXPECT_FALSE(PlayerPrefs::HasKey("Growth_Atk_Lv"));
  EXPECT_EQ(Progress(), "1/10");
  ObscuredPrefsManager::Set<int>("Growth_Atk_Lv", 10);
  missions->MissionCheck();
  missions->GetReward();
  Frames(0.5);
  ASSERT_EQ(missions->Lv(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Growth_Atk_Lv", -1), 10) << "the claim leaves the growth level alone";
  EXPECT_FALSE(PlayerPrefs::HasKey(KeyUtil::PlayerlvKey));
  EXPECT_EQ(Progress(), "1/5");
}

// Claims three times, twice at once and again after 0.04 s, and expects a single payment of 50. If
// a later tap got through, the level would pass 2 or the gold would exceed 50.
TEST_F(MissionChain, AClaimPaysOnceMovesOnAndStartsTheNextStepsOwnCounterAtZero) {
  Start({Row(MT::Hunt_Count, 0, 10, kReset, 50), Row(MT::Ring_Count, 0, 3, kReset, 70), Row(MT::Hunt_Count, 0, 99, kTotal)});
  ObscuredPrefsManager::Set<int>("Hunt_CountOneTime", 12);
  missions->MissionCheck();
  ASSERT_TRUE(Claimable());

  missions->GetReward();
  missions->GetReward();  // a second tap while the bar slides
  Frames(0.04);
  missions->GetReward();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(50)) << "two claims within 0.1 s grant once";
  EXPECT_EQ(missions->Lv(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(KeyUtil::MissionLvKey, -1), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("Hunt_CountOneTime")) << "a step's own counter goes with its claim";
  // The counter already exists while the bar is still sliding, so progress made during the slide
  // has a place to go.
  EXPECT_EQ(PlayerPrefs::GetInt("Ring_CountOneTime", -1), 0) << "the next step's counter starts at 0";
  Frames(0.5);
  EXPECT_FALSE(Claimable());
  EXPECT_EQ(Progress(), "0/3");
  EXPECT_EQ(missions->CurrentMissionType(), MT::Ring_Count);
}

// The second row sets the pointer flag, which makes the claim lock the menus. The lock holds
// straight after the claim and at 0.06 s, and is gone by 0.26 s; the manager's flag and the menu's
// own answer must change together.
TEST_F(MissionChain, AClaimWhoseNextStepPointsHoldsTheMenusUntilTheSlideOutHasEnded) {
  Start({Row(MT::Hunt_Count, 0, 1, kTotal), Row(MT::Stage_Normal, 0, 2, kTotal, 50, true)});
  ObscuredPrefsManager::Set<int>("Hunt_Count", 1);
  missions->MissionCheck();
  missions->GetReward();
  EXPECT_TRUE(missions->MenuOpenLock());
  EXPECT_TRUE(MenuOpener::MenuLocked());
  Frames(0.06);
  EXPECT_TRUE(missions->MenuOpenLock());
  Frames(0.2);
  EXPECT_FALSE(missions->MenuOpenLock());
  EXPECT_FALSE(MenuOpener::MenuLocked());
}

// Two steps but three rounds: the third claims past the end and must change nothing. Level 3 lies
// beyond the last index, 2, so there is no current type and the bar falls back to row 2. Gold
// stays at 50 + 70 = 120.
TEST_F(MissionChain, PastTheLastRowTheBarShowsTheLastStepCompletedWithoutAClaim) {
  Start({Row(MT::Hunt_Count, 0, 1, kTotal, 50), Row(MT::Ring_Count, 0, 1, kTotal, 70)});
  ObscuredPrefsManager::Set<int>("Hunt_Count", 1);
  ObscuredPrefsManager::Set<int>("Ring_Count", 1);
  for (int i = 0; i < 3; ++i) {
    missions->MissionCheck();
    missions->GetReward();
    Frames(0.5);
  }
  EXPECT_EQ(missions->Lv(), 3);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(120));
  EXPECT_EQ(missions->CurrentMissionType(), MT::None);
  EXPECT_TRUE(BarText().starts_with("[2] "));
  EXPECT_EQ(Progress(), "완료");
  EXPECT_FALSE(Claimable());
}

// The limit affects the claim button alone: at stage 4 of 5 the bar already reads as complete, but
// the button stays hidden.
TEST_F(MissionChain, AStageLimitHoldsTheClaimBackUntilTheNormalStageReachesIt) {
  Start({Row(MT::Hunt_Count, 0, 1, kTotal, 50, false, 5)});
  // Created only when absent, so the scene never has two.
  if (!StageManager::Instance()) engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
  auto reach = [](int stage) { ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(stage)); };
  reach(4);
  ObscuredPrefsManager::Set<int>("Hunt_Count", 1);
  missions->MissionCheck();
  EXPECT_EQ(Progress(), "완료");
  EXPECT_FALSE(Claimable());
  reach(5);
  // The mission counter is unchanged here; the stage alone has moved, and checking again is enough
  // to bring the button up.
  missions->CheckMission();
  EXPECT_TRUE(Claimable());
}

}  // namespace

namespace {

// The guide is detected by the CloseUi event it raises. A completed first step raises nothing for
// half a second while the attendance card is up. Once the card is gone, two checks in a row raise
// it exactly once.
TEST_F(MissionChain, TheFirstStepCompleteOffersTheGuideOnceTheAttendanceCardHasGone) {
  Start({Row(MT::Hunt_Count, 0, 10, kReset), Row(MT::Ring_Count, 0, 3, kReset)});
  auto* attendance = engine::GameObject::Create("AttendanceManager")->AddComponent<AttendanceManager>();
  attendance->isOnAttendance = true;
  int closes = 0;
  bus_->CloseUi.AddListener(nullptr, [&] { ++closes; });
  ObscuredPrefsManager::Set<int>("Hunt_CountOneTime", 10);
  missions->MissionCheck();
  Frames(0.5);
  EXPECT_EQ(closes, 0) << "the card is showing";
  attendance->isOnAttendance = false;
  Frames(0.1);
  missions->MissionCheck();
  missions->MissionCheck();
  Frames(0.1);
  EXPECT_EQ(closes, 1) << "once, not on every check";
}

}  // namespace
