/*
 * Starts stage flows from a known saved state and checks the stage, type, play flag, saved
 * progress, music and achievement that come out. One table holds the expected outcome per flow and
 * serves both the state test and the music test. The fixture's listeners collect what a flow
 * raises; Prepare opens a new frame and empties those lists first, because a flow keeps the
 * manager busy until its frame ends. Further cases cover refused requests, invincibility after a
 * restart, the lower stage limit and the toast for a changed rank.
 */
#include "stages/StageFlowManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/ObscuredPrefsManager.h"
#include "stages/DungeonPopupHelper.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/stages/StageTestScene.h"
#include "server/LeaderData.h"
#include "ui/AlarmPopup.h"
#include "ui/InfoPopup.h"

namespace {

using Flow = Dev::StageFlowType;
using Type = Dev::StageType;
using Ach = Dev::AchievementType;

class StageFlowManagerTest : public StageTestScene {
 protected:
  void SetUp() override {
    StageTestScene::SetUp();
    // Both listeners store copies, so a test can read what was raised after StartFlow has
    // returned.
    flow->OnStageTransition().AddListener(nullptr, [this](const StageData& d) { transitions.push_back(d); });
    bus_->AchCheckEvent.AddListener(nullptr, [this](Ach a) { achievements.push_back(a); });
  }
  void TearDown() override {
    // IsAuto is static and outlives the fixture; left on, it would put a later test into the
    // automatic run.
    DungeonPopupHelper::IsAuto = false;
    StageTestScene::TearDown();
  }
  // Saved: normal 10 (playing 8 after deaths), gold 3, slot coin 2, class 24.
  void Prepare(bool isAuto) {
    rt_->Tick();  // a new frame: the last case's flow no longer holds the gate
    // Written anew for each case because success flows raise the saved value. Without this the
    // second DungeonGold_Success row would start from 4 and save 5 instead of 4.
    for (auto [key, value] : {std::pair{"Stage_Normal", 10}, {"Stage_DungeonGold", 3},
                              {"Stage_DungeonSlotMachineCoin", 2}, {"Stage_DungeonClass", 24}})
      ObscuredPrefsManager::Set(key, ObscuredInt(value));
    // Kept different from the saved 10 so a result shows which number the flow started from:
    // NextStage gives 8 + 1 = 9, RepeatStage gives the saved 10.
    stages->currentStage = 8;
    stages->CurrentStageType(Type::Normal);
    // Starts as false, so a row that expects play to be true passes only if the flow itself
    // switched it on.
    Dev::IsPlay = false;
    DungeonPopupHelper::IsAuto = isAuto;
    // Emptied last, so the lists hold only what the flow under test raises.
    transitions.clear();
    achievements.clear();
  }
  std::vector<StageData> transitions;
  std::vector<Ach> achievements;
};

// Music: '-' keeps what plays, 'B' a battle track, else the exact key.
struct FlowCase {
  Flow flow;
  bool isAuto;
  Type type;
  // The stage being played after the flow, which can differ from the saved progress: PreviousStage
  // plays 7 while 10 stays saved.
  int stage;
  bool isInit;
  bool play;
  Type raised;  // the saved type raised by one (Normal: none)
  const char* music;
  // Empty means that no achievement event may be raised at all, not merely that its kind is left
  // unchecked.
  std::optional<Ach> achievement;
};

// An automatic success stays in the dungeon and plays the stage just raised: gold is saved at 3,
// so DungeonGold_Success plays 4, while the manual one returns to normal stage 10. The class
// dungeon differs at its end: 24 is raised to 25, and even the automatic run goes back to the
// normal stage.
const FlowCase kFlows[] = {
    {Flow::NextStage, false, Type::Normal, 9, false, false, Type::Normal, "B", Ach::Ach_Stage_Count},
    {Flow::RepeatStage, false, Type::Normal, 10, false, false, Type::Normal, "-", {}},
    {Flow::PreviousStage, false, Type::Normal, 7, true, true, Type::Normal, "-", {}},
    {Flow::BossStage, false, Type::Normal, 8, false, false, Type::Normal, "-", {}},
    {Flow::FirstStage, false, Type::Normal, 10, true, true, Type::Normal, "-", {}},
    {Flow::CustomStage, false, Type::Normal, 4, false, false, Type::Normal, "B", {}},
    {Flow::DungeonCandy, false, Type::DungeonCandy, 1, true, false, Type::Normal, "BGM_dungeon_001", {}},
    {Flow::DungeonCandy_End, false, Type::Normal, 10, true, true, Type::Normal, "B", Ach::Ach_Dungeon_Count},
    {Flow::DungeonCandy_End, true, Type::DungeonCandy, 1, true, true, Type::Normal, "-", Ach::Ach_Dungeon_Count},
    {Flow::DungeonSlotMachineCoin, false, Type::DungeonSlotMachineCoin, 2, true, false, Type::Normal, "BGM_dungeon",
     Ach::Ach_Dungeon_Count},
    {Flow::DungeonSlotMachineCoin_Success, false, Type::Normal, 10, true, true, Type::DungeonSlotMachineCoin, "B",
     Ach::Ach_Dungeon_Count},
    {Flow::DungeonSlotMachineCoin_Success, true, Type::DungeonSlotMachineCoin, 3, true, true,
     Type::DungeonSlotMachineCoin, "-", Ach::Ach_Dungeon_Count},
    {Flow::DungeonSlotMachineCoin_False, false, Type::Normal, 10, true, true, Type::Normal, "B", {}},
    {Flow::DungeonGold, false, Type::DungeonGold, 3, true, false, Type::Normal, "BGM_dungeon_002",
     Ach::Ach_Dungeon_Count},
    {Flow::DungeonGold_Success, false, Type::Normal, 10, true, true, Type::DungeonGold, "B", {}},
    {Flow::DungeonGold_Success, true, Type::DungeonGold, 4, true, true, Type::DungeonGold, "-", {}},
    {Flow::DungeonGold_False, false, Type::Normal, 10, true, true, Type::Normal, "-", {}},
    {Flow::DungeonClass, false, Type::DungeonClass, 24, true, false, Type::Normal, "BGM_dungeon", {}},
    {Flow::DungeonClass_Success, false, Type::Normal, 10, true, true, Type::DungeonClass, "B", {}},
    {Flow::DungeonClass_Success, true, Type::Normal, 10, true, true, Type::DungeonClass, "-", {}},  // raised to 25
    {Flow::DungeonClass_False, false, Type::Normal, 10, true, true, Type::Normal, "B", {}},
    {Flow::DungeonDamageRank, false, Type::DungeonDamageRank, 1, true, false, Type::Normal, "BGM_dungeon_003", {}},
    {Flow::DungeonDamageRank_End, false, Type::Normal, 10, true, true, Type::Normal, "B", Ach::Ach_Dungeon_Count},
    {Flow::DungeonDefence, false, Type::DungeonDefence, 1, true, false, Type::Normal, "BGM_dungeon_001", {}},
    {Flow::DungeonDefence_End, false, Type::Normal, 10, true, true, Type::Normal, "B", Ach::Ach_Dungeon_Count},
};

TEST_F(StageFlowManagerTest, EveryFlowTypeSetsItsStageAndRaisesOneTransition) {
  // Indexed by the number of the StageType and matching what Prepare saves: 3 is the coin dungeon
  // with 2, 4 the gold dungeon with 3, 5 the class dungeon with 24. Types that Prepare does not
  // write stay at 1.
  const int savedBefore[] = {10, 1, 1, 2, 3, 24, 1, 1};
  for (const FlowCase& c : kFlows) {
    SCOPED_TRACE(Dev::ToString(c.flow) + (c.isAuto ? " auto" : ""));
    Prepare(c.isAuto);
    // The 4 is the stage asked for, and CustomStage ends on it. Other normal flows go their own
    // way: NextStage still ends on 9 and FirstStage on 10.
    flow->StartFlow(c.flow, 4);
    // Has to stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(transitions.size(), 1u);
    const StageData& d = transitions[0];
    EXPECT_EQ(d.stageFlowType, c.flow);
    EXPECT_EQ(d.stageType, c.type);
    EXPECT_EQ(d.isInit, c.isInit);
    EXPECT_EQ(stages->CurrentStageType(), c.type);
    EXPECT_EQ(stages->currentStage, c.stage);
    EXPECT_EQ(Dev::IsPlay, c.play);
    EXPECT_TRUE(flow->IsProcessingFlow()) << "busy for the rest of the frame";
    for (int t = 0; t < 8; ++t) {
      const Type type = static_cast<Type>(t);
      // All eight types are compared, so a flow that raised the wrong one fails too. Normal in the
      // table stands for no raise: NextStage moves play from 8 to 9 but leaves the saved 10,
      // whereas DungeonGold_Success must turn gold's 3 into 4 and nothing else.
      const int expected = savedBefore[t] + (type == c.raised && c.raised != Type::Normal ? 1 : 0);
      EXPECT_EQ(stages->GetStage(type), expected) << Dev::ToString(type);
    }
    if (c.achievement) {
      ASSERT_EQ(achievements.size(), 1u);
      EXPECT_EQ(achievements[0], *c.achievement);
    } else {
      EXPECT_TRUE(achievements.empty());
    }
  }
}

TEST_F(StageFlowManagerTest, MusicFollowsTheFlowAndBattleTracksAreDrawn) {
  for (const FlowCase& c : kFlows) {
    SCOPED_TRACE(Dev::ToString(c.flow) + (c.isAuto ? " auto" : ""));
    // The key is worked out without starting a flow, so this test needs neither Prepare nor a new
    // frame between cases.
    const std::string key = StageFlowManager::BgmKey(c.flow, c.isAuto);
    const std::string expected = c.music;
    if (expected == "-") {
      EXPECT_EQ(key, "");
    } else if (expected == "B") {
      // The prefix must hold before the last character is read as the track number; on an empty
      // key, back() would be undefined. The track is drawn, so only its range from 1 to 5 can be
      // checked.
      ASSERT_EQ(key.rfind("BGM_battleStage_00", 0), 0u) << key;
      const int track = key.back() - '0';
      EXPECT_GE(track, 1);
      EXPECT_LE(track, 5);
    } else {
      EXPECT_EQ(key, expected);
    }
  }
}

TEST_F(StageFlowManagerTest, AFlowValueOutsideTheTypesIsAnArgumentError) {
  Prepare(false);
  EXPECT_THROW(flow->StartFlow(static_cast<Flow>(21), 1), std::out_of_range);
  EXPECT_FALSE(flow->IsProcessingFlow()) << "a thrown request holds nothing";
  // There is no Tick since the throw, so this start in the same frame is accepted only if the
  // failed request left the gate open.
  flow->StartFlow(Flow::RepeatStage, 1);
  EXPECT_EQ(transitions.size(), 1u);  // the manager still works
}

TEST_F(StageFlowManagerTest, ARequestWhileAFlowRunsOrLaterInItsFrameIsRefusedWithAToast) {
  Prepare(false);
  // The last toast is static; an older one would satisfy the checks below even if this refusal
  // showed nothing.
  AlarmPopup::ClearLastShown();
  // A listener asks for another flow while the transition is being raised.
  flow->OnStageTransition().AddListener(nullptr, [this](const StageData& d) {
    // Limited to FirstStage so that the RepeatStage requests further down do not trigger a nested
    // one. If this request were accepted, a second transition would be recorded and play would
    // move on from stage 10.
    if (d.stageFlowType == Flow::FirstStage) flow->StartFlow(Flow::NextStage, 1);
  });
  flow->StartFlow(Flow::FirstStage, 1);
  ASSERT_EQ(transitions.size(), 1u);
  EXPECT_EQ(transitions[0].stageFlowType, Flow::FirstStage);
  ASSERT_TRUE(AlarmPopup::LastShown().has_value());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "모드 번경중입니다.");
  EXPECT_EQ(stages->currentStage, 10);  // the refused next stage changed nothing

  // A second request later in the same frame is refused too; the next frame takes one again.
  AlarmPopup::ClearLastShown();
  flow->StartFlow(Flow::RepeatStage, 1);
  EXPECT_EQ(transitions.size(), 1u);
  ASSERT_TRUE(AlarmPopup::LastShown().has_value());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "모드 번경중입니다.");
  // The gate opens with the new frame, not when StartFlow returns.
  rt_->Tick();
  EXPECT_FALSE(flow->IsProcessingFlow());
  flow->StartFlow(Flow::RepeatStage, 1);
  ASSERT_EQ(transitions.size(), 2u);
  EXPECT_EQ(transitions[1].stageFlowType, Flow::RepeatStage);
}

TEST_F(StageFlowManagerTest, InvincibilityLastsFiveSecondsAndIsNeverExtended) {
  Prepare(false);
  flow->StartFlow(Flow::PreviousStage, 1);
  EXPECT_TRUE(flow->PlayerInvincible());
  Run(3);
  flow->StartFlow(Flow::CustomStage, 3);  // while invincible: not prolonged
  // This makes 5.1 s since PreviousStage but only 2.1 s since CustomStage. Had the second flow
  // restarted the five seconds, the hero would still be invincible here.
  Run(2.1);
  EXPECT_FALSE(flow->PlayerInvincible());
  // Once the time has run out, a flow grants it afresh; only a running period is left as it is.
  flow->StartFlow(Flow::CustomStage, 3);
  EXPECT_TRUE(flow->PlayerInvincible());
}

TEST_F(StageFlowManagerTest, ADeathOnAStageThenTheBossKillGoesOneBackThenOneOnAndTheProgressStays) {
  Prepare(false);  // playing 8, reached 10
  flow->StartFlow(Flow::PreviousStage, 0);
  // Lets frames pass so that the flow's gate is open again before the next request.
  Run(0.1);
  EXPECT_EQ(stages->currentStage, 7);
  EXPECT_TRUE(flow->PlayerInvincible());
  Run(5.1);
  EXPECT_FALSE(flow->PlayerInvincible());
  flow->StartFlow(Flow::NextStage, 0);  // the boss of stage 7 fell
  Run(0.1);
  EXPECT_EQ(stages->currentStage, 8);
  EXPECT_EQ(stages->GetStage(Type::Normal), 10);  // progress never falls, nor rises below it
  ASSERT_EQ(transitions.size(), 2u);
  EXPECT_EQ(transitions[0].stageFlowType, Flow::PreviousStage);
  EXPECT_TRUE(transitions[0].isInit);  // the hero starts again after his death
  EXPECT_EQ(transitions[1].stageFlowType, Flow::NextStage);
}

TEST_F(StageFlowManagerTest, StageOneHoldsAtOneAfterADeath) {
  Prepare(false);
  // Prepare leaves stage 8, so the lower edge is set by hand: one back from 1 would be 0, and the
  // flow must hold at 1.
  stages->currentStage = 1;
  flow->StartFlow(Flow::PreviousStage, 1);
  EXPECT_EQ(stages->currentStage, 1);
  flow->StartFlow(Flow::CustomStage, 0);
  EXPECT_EQ(stages->currentStage, 1);
}

}  // namespace

namespace {

// A smaller rank is the better one, so the sprite follows the sign and the text shows the
// distance: 57 to 40 is 17 steps up. Equal ranks give an empty text.
TEST(StageRankToast, ShowsHowFarTheRankMovedAndNothingWhenItStayed) {
  ShippedTexts texts;
  struct Case {
    int before, after;
    const char* text;
  } cases[] = {{0, 57, "랭킹:57 단계 <sprite name=StatusDown>"},
               {57, 40, "랭킹:17 단계 <sprite name=StatusUp>"},
               {40, 0, "랭킹:40 단계 <sprite name=StatusUp>"},
               {12, 12, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(StageFlowManager::RankToastText(c.before, c.after), c.text) << c.before << " -> " << c.after;
}

TEST_F(StageFlowManagerTest, TheLoadedBoardIsKeptAndItsToastShown) {
  auto* popupGo = engine::GameObject::Create<engine::RectTransform>("InfoPopup");
  InfoPopup* popup = popupGo->AddComponent<InfoPopup>();
  popup->descTmp = popupGo->AddComponent<engine::Text>();
  // The callback is static and gets no popup passed in, so the one built here is installed as the
  // shared instance, with just the text field that the test reads.
  InfoPopup::_instance = popup;
  StageFlowManager::OnStageRankLoaded(0, {RankData{1, "a", 90, "A"}}, RankData{57, "me", 10, "Me"});
  // Checked with ASSERT because the next line dereferences it.
  ASSERT_TRUE(LeaderData::MyStageRankData);
  EXPECT_EQ(LeaderData::MyStageRankData->Idx, 57);
  EXPECT_EQ(LeaderData::StageRankData.size(), 1u);
  EXPECT_EQ(popup->descTmp->text(), "랭킹:57 단계 <sprite name=StatusDown>");
  // The board and the popup instance are both static; cleared here, they do not carry over into
  // later tests.
  LeaderData::Clear();
  InfoPopup::_instance = nullptr;
}

}  // namespace
