/*
 * Checks how one attack record is computed from stats, buffs and a fixed list of random draws. The
 * fixture sets the base attack to 100, so an expected damage reads directly as the product of its
 * multipliers. A scripted record takes its draws in one order: the critical tiers, then instant
 * death, then the random factor. Changed growth values count only after Stats().Init(), which
 * Rates() runs last, so each test calls Rates() before its first hit.
 */
#include "combat/AttackClass.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "tests/combat/CombatTestScene.h"

namespace {

using ES = Dev::EStatType;
using DT = Dev::DamageType;

// A draw hits only when it is strictly below its rate, so 100 misses even a rate of 100.
constexpr float kMiss = 100;  // an instant-death draw that never hits
constexpr float kOne = 1;     // a random factor of exactly 1

// Adds to the shared combat scene a known attack value and known critical multipliers; the
// critical rates are left to each test.
class AttackClassTest : public CombatScene {
 protected:
  // The base scene comes first because the growth rows are written into what it creates. A ratio
  // of r multiplies damage by 1 + r / 100, so all three together give 100 x 2 x 1.5 x 2 = 600.
  void SetUp() override {
    CombatScene::SetUp();
    NoGrowth();
    Growth(ES::Atk, 100, 0, 1);
    Growth(ES::CriticalAtkRatio, 100, 0, 1);    // x 2
    Growth(ES::CriticalSSAtkRatio, 50, 0, 1);   // x 1.5
    Growth(ES::CriticalUUAtkRatio, 100, 0, 1);  // x 2
  }
  // Takes the three rates in percent and then recomputes the stats, which also brings in the
  // attack and ratios from SetUp.
  void Rates(float crit, float ss, float uu) {
    Growth(ES::CriticalRatio, crit, 0, 1);
    Growth(ES::CriticalSSRatio, ss, 0, 1);
    Growth(ES::CriticalUURatio, uu, 0, 1);
    Stats().Init();
  }
  // One transcendent artifact of that type at level 0 whose start value is `start` (worth start x 100).
  void TArtifact(Dev::TranscendentArtifactsType type, float start) {
    // The table and its single sheet are made on the first call only; later calls append further
    // rows to the same sheet.
    if (!tables->entityTranscendentArtifacts) {
      tables->entityTranscendentArtifacts = std::make_shared<Entity_TranscendentArtifacts>();
      tables->entityTranscendentArtifacts->sheets.resize(1);
    }
    Entity_TranscendentArtifacts::Param p;
    p.statType = static_cast<int>(type);
    p.startValue = start;
    tables->entityTranscendentArtifacts->sheets[0].list.push_back(p);
    // Runs after the row is in place, so that the upgrade manager reads a table that already holds
    // it.
    upgrades->InitDatas();
  }
};

// An inner draw is taken only after its outer tier hit, so the scripts differ in length. With
// rates of 60 and draws 70, 70, 10, 10, 10, the critical and the ss miss with one draw each, then
// uu hits and takes its inner ss and critical: five draws. If the inner ss misses, the uu is
// dropped and an earlier plain critical still counts.
TEST_F(AttackClassTest, TheHighestCriticalTierThatHitDecidesDamageAndFlags) {
  struct Case {
    const char* what;
    float crit, ss, uu;
    std::vector<float> tierDraws;  // crit; ss (+ crit); uu (+ ss, + crit)
    DT type;
    bool isCri, isSuperCri, isSuperSuperCri;
    double damage;
  } cases[] = {
      {"no rate", 0, 0, 0, {50, 50, 50}, DT::Normal, false, false, false, 100},
      {"critical only", 60, 0, 0, {50, 90, 90}, DT::Cri, true, false, false, 200},
      {"ss with its own critical, first critical missed", 60, 60, 0, {70, 10, 10, 90}, DT::SCri, false, true, false, 300},
      {"ss rate 100 cannot hit without a critical", 0, 100, 0, {50, 50, 50, 50}, DT::Normal, false, false, false, 100},
      {"uu carries all three multipliers", 60, 60, 60, {70, 70, 10, 10, 10}, DT::SSCri, false, false, true, 600},
      {"uu whose inner ss misses", 60, 0, 60, {10, 70, 10, 70}, DT::Cri, true, false, false, 200},
      {"a rate of 100 misses a draw of exactly 100", 100, 0, 0, {100, 50, 50}, DT::Normal, false, false, false, 100},
  };
  for (const Case& c : cases) {
    Rates(c.crit, c.ss, c.uu);
    ScriptedDraws draws{};
    for (float d : c.tierDraws) draws.script.push_back(d);
    // After the tier draws each record still takes two more: instant death, which misses here, and
    // the damage factor, which leaves the product unchanged.
    draws.script.push_back(kMiss);
    draws.script.push_back(kOne);
    const AttackData hit = AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, draws);
    EXPECT_EQ(hit.damageType, c.type) << c.what;
    EXPECT_EQ(hit.isCri, c.isCri) << c.what;
    EXPECT_EQ(hit.isSuperCri, c.isSuperCri) << c.what;
    EXPECT_EQ(hit.isSuperSuperCri, c.isSuperSuperCri) << c.what;
    EXPECT_DOUBLE_EQ(hit.ResultData.ToDouble(), c.damage) << c.what;
    // The record alone would not show a skipped draw; a leftover entry does.
    EXPECT_TRUE(draws.script.empty()) << c.what << ": every scripted draw is taken, in order";
  }
}

TEST_F(AttackClassTest, BuffsCompoundAndCatsAddAffinityLevelAndBossBonus) {
  // The two sources use different units: the class value is a percentage, 10 for x 1.1, and the
  // costume value a fraction, 0.2 for x 1.2.
  classes->totalStatTypeCounts[Dev::ClassStatType::AtkRatio] = 10;
  costumes->totalStats[Dev::CostumeStatType::AtkRatio] = 0.2f;
  TArtifact(Dev::TranscendentArtifactsType::TranscendentArtifactsIncBossDamageRate, 0.5f);  // v = 50, a plain factor
  Cats({{{1, 0}, {2, 1}}}, {{1, 3}});  // species 0: grade 1 starts at 2, +1 per level, level 3: x 4
  // ---- cats: species 0 at affinity level 1, whose rows give SkillAtk 0.5 (x 100: +50 %) and AllSkillAtk 10
  tables->entityAffinity = std::make_shared<Entity_Affinity>();
  tables->entityAffinity->sheets = {{"Affinity", {{1, 0, static_cast<int>(AffinityType::SkillAtk), 0.5f, ""},
                                                  {1, 0, static_cast<int>(AffinityType::AllSkillAtk), 10, ""}}}};
  pets->petGroups[0].petAffinity->SetLevel(1);  // AllSkillAtk as returned: +10 %
  // ---- end cats
  Rates(0, 0, 0);
  // All rates are 0, so each tier takes one missing draw and no inner ones.
  ScriptedDraws heroDraws{50, 50, 50, kMiss, kOne};
  const AttackData hero = AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, heroDraws);
  // 100 x 1.1 x 1.2 (not 100 x 1.3), then the boss bonus R + R x 50.
  EXPECT_DOUBLE_EQ(hero.ResultData.ToDouble(), 132);
  // The artifact's 50 acts as a factor and not as a percentage: 132 + 6600 = 6732.
  EXPECT_DOUBLE_EQ(hero.ResultBossData.ToDouble(), 132 + 132 * 50);
  EXPECT_EQ(hero.groupIdx, 0);

  ScriptedDraws catDraws{50, 50, 50, kMiss, 1.04f};
  const AttackData cat = AttackClass::GetAttackData(PlayerType::pet, 0, 1, false, catDraws);
  // 132 x 1.5 x 1.1 is 217.8 and is rounded to 218 before the grade factor applies. From there 218
  // x 4 = 872, which is 44472 against a boss and 872 x 1.04 = 906.88, rounded to 907, as normal
  // damage.
  const double buffed = std::round(132 * 1.5 * 1.1);  // 218
  EXPECT_DOUBLE_EQ(cat.ResultBossData.ToDouble(), buffed * 4 + buffed * 4 * 50);  // before the random factor
  EXPECT_DOUBLE_EQ(cat.ResultData.ToDouble(), std::round(buffed * 4 * 1.04f));   // the factor: normal damage only
  EXPECT_EQ(cat.playerType, PlayerType::pet);
  EXPECT_EQ(cat.gradeIdx, 1);
}

// A start value of 0.25 is worth 25, so 24.9 kills and 25.0, equal to the value, does not.
TEST_F(AttackClassTest, InstantDeathRollsForEveryAttackerBelowTheValue) {
  TArtifact(Dev::TranscendentArtifactsType::TranscendentArtifactsInstantDeath, 0.25f);  // 25 %
  Rates(0, 0, 0);
  for (auto [draw, expected] : {std::pair{24.9f, true}, {25.0f, false}}) {
    ScriptedDraws draws{50, 50, 50, draw, kOne};
    EXPECT_EQ(AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, draws).isArtifactsInstantDeath, expected)
        << draw;
  }
}

// Two generators with equal seeds must yield equal hits, which holds only while the draws and
// their order depend on nothing but the generator and the stats.
TEST_F(AttackClassTest, ASeedGivesTheSameRecordsTwice) {
  Rates(40, 30, 20);
  auto run = [] {
    engine::Random random(1234);
    std::vector<AttackData> hits;
    for (int i = 0; i < 200; ++i) hits.push_back(AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, random));
    return hits;
  };
  const auto a = run(), b = run();
  // Indexed by the damage type, whose four tiers have to be numbered 0 to 3.
  int tiers[4] = {};
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].ResultData, b[i].ResultData);
    EXPECT_EQ(a[i].damageType, b[i].damageType);
    ++tiers[static_cast<int>(a[i].damageType)];
    // Within the same tier the boss value never varies, the normal one stays within 4 %.
    const double base = a[i].ResultBossData.ToDouble();
    // Damage is rounded to whole numbers, hence the floor and ceiling around the 4 % band: a base
    // of 100 allows 96 to 104.
    EXPECT_GE(a[i].ResultData.ToDouble(), std::floor(base * 0.96));
    EXPECT_LE(a[i].ResultData.ToDouble(), std::ceil(base * 1.04));
  }
  // Guards the loop above against covering only the common tiers. The top one needs at least the
  // 20 % and the 30 % draw to hit, so it is at most 6 % of the hits, about 12 in 200.
  for (int t = 0; t < 4; ++t) EXPECT_GT(tiers[t], 0) << "tier " << t << " seen";
}

TEST_F(AttackClassTest, AngelRingAddsTheAttackStoneAndMissingPiecesNeverCrash) {
  Rates(0, 0, 0);
  // With a stone worth 0 an angel hit must equal the hero's, and only its flag differs. A value of
  // 25 then adds 25 %: 100 becomes 125.
  rings->stoneData[0].value = 0;
  ScriptedDraws a{50, 50, 50, kMiss, kOne}, b{50, 50, 50, kMiss, kOne};
  const AttackData hero = AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, a);
  const AttackData angel = AttackClass::GetAttackData(PlayerType::normal, 0, 0, true, b);
  EXPECT_EQ(angel.ResultData, hero.ResultData);
  EXPECT_TRUE(angel.isAngelAtk);
  rings->stoneData[0].value = 25;
  ScriptedDraws c{50, 50, 50, kMiss, kOne};
  EXPECT_DOUBLE_EQ(AttackClass::GetAttackData(PlayerType::normal, 0, 0, true, c).ResultData.ToDouble(), 125);

  engine::LogCapture log;
  // With no stone at all the bonus falls away and the hit keeps the hero's damage.
  rings->stoneData.clear();
  ScriptedDraws d{50, 50, 50, kMiss, kOne};
  EXPECT_EQ(AttackClass::GetAttackData(PlayerType::normal, 0, 0, true, d).ResultData, hero.ResultData);
  // Only species 0 with a single grade exists, so species 7 at grade 3 lies outside both lists.
  // The hit then deals 0 and leaves a message in the log.
  Cats({{{2, 0}}}, {{1}});
  ScriptedDraws e{50, 50, 50, kMiss, kOne};
  const AttackData stray = AttackClass::GetAttackData(PlayerType::pet, 7, 3, false, e);
  EXPECT_EQ(stray.ResultData, BigDouble(0));  // the table row's defaults: a factor of 0
  EXPECT_TRUE(log.Contains("AttackClass"));
}

TEST_F(AttackClassTest, ResetAttackDataKeepsTheAttackerAndClearsSkillFields) {
  // One grade starting at 1 with no gain per level makes the cat's factor 1, so its damage equals
  // the attack value.
  Cats({{{1, 0}}}, {{1}});
  Rates(0, 0, 0);
  ScriptedDraws first{50, 50, 50, kMiss, kOne};
  AttackData hit = AttackClass::GetAttackData(PlayerType::pet, 0, 0, false, first);
  hit.isSkill = true;
  hit.skillTime = 0.1f;
  hit.skillName = "skill";
  Growth(ES::Atk, 300, 0, 1);
  Stats().Init();
  ScriptedDraws second{50, 50, 50, kMiss, kOne};
  // The reset rolls a complete new hit and therefore needs five draws of its own. It reads the
  // stats as they are now, giving 300 and not the 100 of the first hit.
  hit.ResetAttackData(second);
  EXPECT_FALSE(hit.isSkill);
  EXPECT_EQ(hit.skillTime, 0);
  EXPECT_EQ(hit.skillName, "");
  EXPECT_EQ(hit.playerType, PlayerType::pet);
  EXPECT_DOUBLE_EQ(hit.ResultData.ToDouble(), 300);
}

}  // namespace
