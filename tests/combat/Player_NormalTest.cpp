// The hero's intake of monster hits, his regeneration and his death.

#include <gtest/gtest.h>

#include "combat/Player_Normal.h"
#include "engine/base/Log.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "tests/combat/BattleScene.h"

namespace {
StatData& Stats() { return *DataSoManager::Load(DataSoManager::kPath)->StatData; }

// Spawns a hero for each test and counts his hit events in fed. The tests call FeedAtk directly,
// so no monster has to reach him and the outcome can be read without running a frame.
class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = scene.SpawnHero();
    ASSERT_NE(hero, nullptr);
    fed = 0;
    hero->feedAtkEvent.AddListener(nullptr, [this] { ++fed; });
  }
  // The hero's HP and the stats the intake reads, then one hit.
  void Hit(double incoming, double hp, float evade, float def, float lifeSteal) {
    StatData& stats = Stats();
    stats.hpData._growthMaxHp = 100;
    stats.evadeData._evade = evade;
    stats.defData.growthDef = def;
    stats.lifeStealData._equipItemlifeStealRatio = lifeSteal;
    // The maximum is written both to the stats and to the hero, so 100 is the cap in either place.
    hero->origin_HP = 100;
    hero->hP = hp;
    hero->FeedAtk(incoming);
  }
  BattleScene scene;
  Player_Normal* hero = nullptr;
  int fed = 0;
};

// An evade of 101 lies above 100 %, so chance plays no part. Life steal is a percentage of the
// incoming hit, not of the damage that got through: 16 % of 10 heals 1.6 although a defence of 10
// stopped the whole hit. The event fires even when no HP is lost, but not on an evade.
TEST_F(HeroTest, IntakeAppliesEvadeThenDefenceThenLifeSteal) {
  struct Case {
    const char* what;
    double incoming, hp;
    float evade, def, lifeSteal;
    double hpAfter;
    bool event;
  } cases[] = {
      {"evaded: nothing else happens", 30, 50, 101, 0, 50, 50, false},
      {"defence above the hit: no damage", 30, 50, 0, 40, 0, 50, true},
      {"defence below the hit takes the rest", 30, 50, 0, 10, 0, 30, true},
      {"life steal 1.6 heals 1.6 on the incoming hit", 10, 50, 0, 10, 16, 51.6, true},
      {"life steal rounding to 1 heals nothing", 10, 50, 0, 10, 10, 50, true},
      {"life steal is capped by the maximum", 10, 99.5, 0, 10, 16, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count is shared by the cases, so each one starts it again from 0.
    fed = 0;
    Hit(c.incoming, c.hp, c.evade, c.def, c.lifeSteal);
    EXPECT_NEAR(Dev::GetBigdoubleToFloat(hero->hP), c.hpAfter, 1e-4);
    EXPECT_EQ(fed, c.event ? 1 : 0);
    EXPECT_TRUE(Dev::IsPlay);
  }
}

TEST_F(HeroTest, InvincibleOnANormalStageNeitherLosesHpNorDies) {
  scene.flow->StartFlow(Dev::StageFlowType::PreviousStage, 1);  // the window after a step back
  scene.Frames(1);
  ASSERT_TRUE(scene.flow->PlayerInvincible());
  // FeedAtk drops hits while the battle is not running, so the flag is set by hand after the flow
  // was started.
  Dev::IsPlay = true;
  // Life steal of 16 % on 500 gives 80, and 50 + 80 stops at the maximum of 100.
  Hit(500, 50, 0, 0, 16);
  EXPECT_NEAR(Dev::GetBigdoubleToFloat(hero->hP), 100, 1e-4);  // life steal still heals: 80 of the 500
  EXPECT_EQ(fed, 1);
  EXPECT_TRUE(Dev::IsPlay);
  scene.Seconds(6);
  Hit(500, 50, 0, 0, 0);
  EXPECT_FALSE(Dev::IsPlay);  // the window is over: the same hit kills
}

TEST_F(HeroTest, TwoKillingBlowsInOneFrameStartOneDeath) {
  Hit(80, 50, 0, 0, 0);
  EXPECT_FALSE(Dev::IsPlay);
  // A blow of 80 against 50 HP ends at 0, not at -30.
  EXPECT_EQ(Dev::GetBigdoubleToFloat(hero->hP), 0);
  hero->FeedAtk(80);  // dropped: the battle is no longer running
  EXPECT_EQ(fed, 1);
  EXPECT_EQ(hero->state, PlayerState::AllStop);
}

// The figures work out at 10 HP a second: 95 gains about 2 in 0.2 s, and the tolerance covers the
// frame steps. A further second would reach 107 without the cap.
TEST_F(HeroTest, RegenerationFillsToTheMaximumAndNoFurther) {
  Stats().hpData._growthMaxHp = 100;
  Stats().increasedHPStruct.increasedHp = 10;
  hero->origin_HP = 100;
  hero->hP = 95;
  scene.Seconds(0.2);
  EXPECT_NEAR(Dev::GetBigdoubleToFloat(hero->hP), 97, 0.25);
  scene.Seconds(1);
  EXPECT_EQ(Dev::GetBigdoubleToFloat(hero->hP), 100);
  // Lowering the maximum below the current HP has to pull the HP down with it, with no hit
  // involved.
  hero->origin_HP = 60;  // the maximum fell
  scene.Frames(2);
  EXPECT_EQ(Dev::GetBigdoubleToFloat(hero->hP), 60);
}

TEST_F(HeroTest, DeathStartsTheFlowOfTheStageType) {
  struct Case {
    Dev::StageType stage;
    Dev::StageFlowType flow;
  } cases[] = {
      {Dev::StageType::Normal, Dev::StageFlowType::PreviousStage},
      {Dev::StageType::BossStage, Dev::StageFlowType::PreviousStage},
      {Dev::StageType::DungeonSlotMachineCoin, Dev::StageFlowType::DungeonSlotMachineCoin_False},
      {Dev::StageType::DungeonGold, Dev::StageFlowType::DungeonGold_False},
      {Dev::StageType::DungeonClass, Dev::StageFlowType::DungeonClass_False},
      {Dev::StageType::DungeonDamageRank, Dev::StageFlowType::DungeonDamageRank_End},
      {Dev::StageType::DungeonDefence, Dev::StageFlowType::DungeonDefence_End},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToString(c.stage));
    scene.stages->currentStageType = c.stage;
    // The death in the previous case cleared this flag. Without setting it again the next killing
    // hit would be dropped and no flow would start.
    Dev::IsPlay = true;
    std::vector<Dev::StageFlowType> flows;
    auto sub = scene.flow->OnStageTransition().AddListener(nullptr, [&](const StageData& d) { flows.push_back(d.stageFlowType); });
    Hit(500, 10, 0, 0, 0);
    // Nothing may start by 2.9 s, and the flow must have started by 3.1 s, which brackets a delay
    // of 3 s after the death.
    scene.Seconds(2.9);
    EXPECT_TRUE(flows.empty());
    scene.Seconds(0.2);
    // Removed before the ASSERT, which can leave the test early, because the listener holds a
    // reference to this pass's local vector.
    scene.flow->OnStageTransition().RemoveListener(sub);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0], c.flow);
  }
}
}  // namespace
