// A normal-stage monster: its HP and attack from the stage row, its model, its damage intake, its death
// and what the death pays.

#include <gtest/gtest.h>

#include "combat/AttackData.h"
#include "combat/CombatModels.h"
#include "combat/MonsterData.h"
#include "combat/Monster_Normal.h"
#include "engine/base/Log.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/DropItem.h"
#include "foundation/KeyUtil.h"
#include "tests/combat/BattleScene.h"

namespace {
// The StatData comes back by reference, so a test that writes through it changes the figures the
// combat code then reads; the gold and experience tests set their raises this way.
StatData& Stats() { return *DataSoManager::Load(DataSoManager::kPath)->StatData; }

// The same damage goes into the ordinary and the boss result, so one helper serves both monster
// types and a test need not care which of the two the monster reads.
AttackData Hit(double damage, PlayerType by = PlayerType::normal, int group = 0, int grade = 0) {
  AttackData data;
  data.ResultData = damage;
  data.ResultBossData = damage;
  data.playerType = by;
  data.groupIdx = group;
  data.gradeIdx = grade;
  return data;
}

class MonsterTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.SpawnHero(-20); }  // far away: nobody reaches anybody
  // Reads sheet 0. Tests index it with the same stage number they spawn with, so an expected
  // reward or size comes from the row the monster was built from.
  const Entity_Stage::Param& Row(int stage) const { return scene.tables->entityStage->Row(0, stage); }
  BattleScene scene;
};

// The inputs -1 and 100000 lie on either side of the table. There the three values fall back to 1,
// so a monster without a row still has a positive HP.
TEST_F(MonsterTest, HpAndAttackComeFromTheCurrentStageRowOrAreOne) {
  struct Case {
    int currentStage;
    Dev::StageType type;
    bool inTable;
  } cases[] = {{3, Dev::StageType::Normal, true}, {3, Dev::StageType::BossStage, true},
               {3, Dev::StageType::DungeonGold, true}, {-1, Dev::StageType::Normal, false},
               {100000, Dev::StageType::Normal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentStage);
    // The constructor below receives only the stage type, so the row has to be chosen through the
    // stage manager first.
    scene.stages->currentStage = c.currentStage;
    const MonsterData data(c.type);
    if (!c.inTable) {
      EXPECT_EQ(data.Hp(), engine::BigDouble(1));
      EXPECT_EQ(data.BossHp(), engine::BigDouble(1));
      EXPECT_EQ(data.Atk(), engine::BigDouble(1));
      continue;
    }
    const auto& row = Row(c.currentStage);
    EXPECT_EQ(data.Hp(), engine::BigDouble(row.mobHp));
    EXPECT_EQ(data.BossHp(), engine::BigDouble(row.bossHp));
    // Only two types carry an attack of their own: a boss stage takes bossAtk, a normal stage
    // mobAtk. DungeonGold falls through to 0, although its HP still comes from the row.
    const double atk = c.type == Dev::StageType::BossStage ? row.bossAtk : c.type == Dev::StageType::Normal ? row.mobAtk : 0;
    EXPECT_EQ(data.Atk(), engine::BigDouble(atk));
  }
}

// The keys go into a set first, so a model shared by many rows is built and checked once.
TEST_F(MonsterTest, EveryModelKeyOfTheTablesHasATemplateThatCanDie) {
  std::set<std::string> keys;
  for (const auto& sheet : scene.tables->entityStage->sheets)
    for (const auto& row : sheet.list) {
      // A row holds a list of ordinary keys but a single boss key. That one may be empty, which is
      // no model name and would fail the lookup below.
      keys.insert(row.monsterKey.begin(), row.monsterKey.end());
      if (!row.bossKey.empty()) keys.insert(row.bossKey);
    }
  for (const auto& sheet : scene.tables->entityNewCatList->sheets)
    for (const auto& row : sheet.list) keys.insert(row.hash);
  // Without this floor, tables that loaded empty would let the loop below run zero times and the
  // test pass without checking a model.
  ASSERT_GT(keys.size(), 40u);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    ASSERT_NE(CombatModels::Find(key), nullptr);
    engine::GameObject* model = engine::TemplateRegistry::Instantiate(key);
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState(0, KeyUtil::DeathStateName));
    EXPECT_TRUE(animator->HasState(0, KeyUtil::MovementStateName));
    // Each model is removed before the next is built, so the instances do not pile up over more
    // than 40 keys.
    engine::GameObject::Destroy(model);
  }
}

TEST_F(MonsterTest, AModelKeyWithoutATemplateLeavesTheSpawnWithoutAModel) {
  // Row 2 is the one the spawn below asks for. Its list is replaced by a single unknown key, so no
  // valid entry is left to be picked instead.
  scene.tables->entityStage->sheets[0].list[2].monsterKey = {"Mob_NoSuchKind"};
  // The capture has to exist before the spawn, because the message is written while the monster is
  // being built.
  engine::LogCapture log;
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {10, 0, 0}, 2);
  ASSERT_NE(monster, nullptr);
  EXPECT_FALSE(monster->_3dAnimator);  // the spawn stays, without a model
  EXPECT_TRUE(log.Contains("Mob_NoSuchKind 몬스터 생성 실패."));
}

TEST_F(MonsterTest, ABossWearsItsModelLargerByItsRow) {
  Monster_Normal* boss = scene.SpawnMonster(Dev::MonsterType::Boss, {10, 0, 0}, 1);
  ASSERT_NE(boss, nullptr);
  // The expected scale is looked up by the boss key in the monster table, not in the stage row,
  // which supplies only the key.
  const float size = scene.tables->entityMonster->GetMonsterData(Row(1).bossKey)->StageBossSize;
  EXPECT_EQ(boss->monsterName, Row(1).bossKey);
  EXPECT_FLOAT_EQ(boss->_3dAnimator->transform().localScale().x, size);
}

TEST_F(MonsterTest, TwoKillingHitsInOneFramePayOnce) {
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {10, 0, 0}, 1);
  ASSERT_NE(monster, nullptr);
  int exp = 0;
  scene.bus->expEvent.AddListener(nullptr, [&](float) { ++exp; });
  const engine::BigDouble before = scene.Gold();
  // Both hits land before a frame has run, so the second meets a monster whose death has not yet
  // been played out. Paying twice would give two experience events and 2 x mobGold.
  monster->OnAtkData(Hit(1e9));
  monster->OnAtkData(Hit(1e9));
  scene.Frames(1);
  EXPECT_TRUE(monster->isDie);
  EXPECT_EQ(exp, 1);
  EXPECT_EQ(scene.Gold() - before, engine::BigDouble(Row(1).mobGold));
}

TEST_F(MonsterTest, ADeathPaysThenCountsOnceItsAnimationEnded) {
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {10, 0, 0}, 1);
  ASSERT_NE(monster, nullptr);
  ASSERT_EQ(scene.spawns->monsters.size(), 1u);
  int hunts = 0;
  // Adds the comparison itself, 1 or 0, so achievement events of other types leave the count
  // alone.
  scene.bus->AchCheckEvent.AddListener(nullptr, [&](Dev::AchievementType t) { hunts += t == Dev::AchievementType::Ach_Hunt_Count; });
  monster->OnAtkData(Hit(1e9));
  scene.Frames(1);
  EXPECT_EQ(monster->monsterAniType, MonsterAniType::Die);
  EXPECT_EQ(scene.gauge->monsterSpawnCount, 0);
  scene.Seconds(0.2);
  EXPECT_TRUE(scene.spawns->monsters.empty());
  scene.Seconds(1.2);  // 0.5 s and the death clip
  EXPECT_EQ(hunts, 1);
  EXPECT_EQ(scene.gauge->monsterSpawnCount, 1);
  EXPECT_FALSE(monster->gameObject()->activeSelf());
}

// Raises multiply one after the other instead of being summed. The cases add one raise at a time,
// then repeat the pair on a boss, whose base is bossGold.
TEST_F(MonsterTest, TheGoldOfAKillFollowsTheTypeAndItsRaises) {
  struct Case {
    const char* what;
    Dev::MonsterType type;
    float growthGold;
    bool dayGold;
  } cases[] = {
      {"ordinary", Dev::MonsterType::Normal, 0, false},
      {"ordinary, obtain raise", Dev::MonsterType::Normal, 50, false},
      {"ordinary, two raises in turn", Dev::MonsterType::Normal, 50, true},
      {"boss, two raises in turn", Dev::MonsterType::Boss, 50, true},
  };
  scene.tables->entityLuck = nullptr;  // no lucky box adds its own goods
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stats().goldObtainStruct.growthGoldObtainRatio = c.growthGold;
    scene.shop->ShopServerData.clear();
    if (c.dayGold) scene.shop->ShopServerData[ShopManager::kDayGold200] = {1, std::nullopt, "2999-01-01T00:00:00.0000000+09:00"};
    // The day raise is read from the stats after the shop entry is set, so the expectation follows
    // whatever amount the entry grants.
    const float day = Stats().goldObtainStruct.DayGold200();
    EXPECT_EQ(day > 0, c.dayGold && day > 0);
    const bool boss = c.type == Dev::MonsterType::Boss;
    Monster_Normal* monster = scene.SpawnMonster(c.type, {10, 0, 0}, 1);
    ASSERT_NE(monster, nullptr);
    const engine::BigDouble before = scene.Gold();
    monster->OnAtkData(Hit(1e12));
    scene.Frames(1);
    const double base = boss ? Row(1).bossGold : Row(1).mobGold;
    // With a base of 100, an obtain raise of 50 and a day raise of 20 this gives 100 x 1.5 x 1.2 =
    // 180; adding the raises first would give 170.
    const double expected = base * (1 + c.growthGold * 0.01) * (1 + day * 0.01);
    // The tolerance is relative, one millionth of the amount, because the gold passes through a
    // float on its way here.
    EXPECT_NEAR(Dev::GetBigdoubleToFloat(scene.Gold() - before), expected, expected * 1e-6);
    // Lets this death run to its end before the next case spawns its monster.
    scene.Seconds(3);
  }
}

TEST_F(MonsterTest, TheDropLabelOfAnOrdinaryKillEndsInThreeSpacesOutsideTheAngelRing) {
  // The label template is registered before the pools are initialised, so it is already known when
  // they are set up.
  PoolSoManager::RegisterUiTemplate("DropItem", [](engine::GameObject& go) { go.AddComponent<DropItem>(); });
  PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {10, 0, 0}, 1);
  ASSERT_NE(monster, nullptr);
  monster->OnAtkData(Hit(1e9));
  scene.Frames(1);
  DropItem* label = scene.canvases->dropItemTf->GetComponentInChildren<DropItem>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->finalText, "   ");
  // The registry is reached through static calls and is not a member of the scene, so the template
  // is taken out by hand.
  engine::TemplateRegistry::Unregister("DropItem");
}

TEST_F(MonsterTest, TheDoubleBoosterDoublesTheExperienceEvent) {
  for (bool booster : {false, true}) {
    SCOPED_TRACE(booster);
    scene.shop->ShopServerData.clear();
    if (booster) scene.shop->ShopServerData[ShopManager::kDoubleBooster] = {1, std::nullopt, "2999-01-01T00:00:00.0000000+09:00"};
    // A ratio of 50 means a factor of 1.5. For a mobExp of 10 the event carries 15, and 30 with
    // the booster.
    Stats().expData._normalExpRatio = 50;
    float got = 0;
    auto sub = scene.bus->expEvent.AddListener(nullptr, [&](float e) { got = e; });
    Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {10, 0, 0}, 1);
    ASSERT_NE(monster, nullptr);
    monster->OnAtkData(Hit(1e9));
    scene.Frames(1);
    EXPECT_FLOAT_EQ(got, Row(1).mobExp * 1.5f * (booster ? 2 : 1));
    // The listener writes to a local of this loop pass. Left on the bus, it would be called in the
    // next pass with a dangling reference.
    scene.bus->expEvent.RemoveListener(sub);
    scene.Seconds(3);
  }
}

// SetExp is called directly on one living monster whose type is swapped, so no kill is needed for
// each type. Of all the types only two may raise the event, and the others must return without
// throwing.
TEST_F(MonsterTest, OnlyNormalAndBossMonstersGrantExperience) {
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {10, 0, 0}, 1);
  ASSERT_NE(monster, nullptr);
  int events = 0;
  scene.bus->expEvent.AddListener(nullptr, [&](float) { ++events; });
  for (int t = 0; t < EnumCount<Dev::MonsterType>(); ++t) {
    // The cast relies on the enum values running from 0 without gaps.
    monster->monsterType = static_cast<Dev::MonsterType>(t);
    EXPECT_NO_THROW(monster->SetExp());
  }
  EXPECT_EQ(events, 2);
}

TEST_F(MonsterTest, ABossKillRecordsTheStageAndAsksForTheNext) {
  // The boss is spawned on the stage the record currently holds, so its kill is the one that moves
  // the record up by one.
  const int stored = scene.stages->GetStage(Dev::StageType::Normal);
  Monster_Normal* boss = scene.SpawnMonster(Dev::MonsterType::Boss, {10, 0, 0}, stored);
  ASSERT_NE(boss, nullptr);
  std::vector<Dev::StageFlowType> flows;
  // Collects each transition instead of just the last, so a second request after the same kill
  // would show in the size check.
  scene.flow->OnStageTransition().AddListener(nullptr, [&](const StageData& d) { flows.push_back(d.stageFlowType); });
  boss->OnAtkData(Hit(1e15));
  scene.Seconds(2);
  EXPECT_EQ(scene.stages->GetStage(Dev::StageType::Normal), stored + 1);
  ASSERT_EQ(flows.size(), 1u);
  EXPECT_EQ(flows[0], Dev::StageFlowType::NextStage);
}

TEST_F(MonsterTest, AStageChangeDuringTheDeathPoolsTheMonsterUncounted) {
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {10, 0, 0}, 1);
  ASSERT_NE(monster, nullptr);
  monster->OnAtkData(Hit(1e9));
  // At 0.3 s the monster is dead but still inside the 0.5 s wait before its death is counted. The
  // transition cuts in there: the object is put away as usual, yet the gauge stays at 0.
  scene.Seconds(0.3);
  scene.flow->InvokeStageTransition(StageData(Dev::StageFlowType::RepeatStage));
  scene.Seconds(2);
  EXPECT_FALSE(monster->gameObject()->activeSelf());
  EXPECT_EQ(scene.gauge->monsterSpawnCount, 0);
}

TEST_F(MonsterTest, TheGaugeCountsFinishedDeathsUpToTheThreshold) {
  // Starting at 9, the first call reaches 10 and the second must leave it there.
  scene.gauge->monsterSpawnCount = 9;
  for (int i = 0; i < 2; ++i) scene.gauge->MonsterDie();
  EXPECT_EQ(scene.gauge->monsterSpawnCount, 10);
}
}  // namespace
