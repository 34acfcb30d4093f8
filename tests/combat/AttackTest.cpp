// The attacks of the player's side: the target search, the hero's cadence and the delay of his hit, and a
// cat's volley.

#include <gtest/gtest.h>

#include <vector>

#include "combat/Attack_Pet.h"
#include "combat/Attack_Player.h"
#include "combat/SkillController.h"
#include "engine/core/Time.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/FxManager.h"
#include "tests/combat/BattleScene.h"

namespace {
// The stat block of the shared data asset, not a copy: what a test writes here is what the fight
// reads. It outlives the scene, whose destructor sets it back to defaults.
StatData& Stats() { return *DataSoManager::Load(DataSoManager::kPath)->StatData; }

// Gives each test a battle of its own, built before the test body and taken down after it.
class AttackTest : public ::testing::Test {
 protected:
  BattleScene scene;
};

// Both monsters stand within reach, at 1 and 1.5 from the hero. Only the first one's state changes
// between cases; the second keeps walking, so it is found whenever the first is ruled out and it
// is not itself the held target.
TEST_F(AttackTest, TheSearchSkipsTheHeldTargetAndTheDying) {
  Player_Normal* hero = scene.SpawnHero(-30);
  Attack* attack = hero->attack.get();
  attack->StopAllCoroutines();  // the search alone, by hand
  Monster_Normal* first = scene.SpawnMonster(Dev::MonsterType::Normal, {-29, 0, Player_Normal::kStartZ});
  Monster_Normal* second = scene.SpawnMonster(Dev::MonsterType::Normal, {-28.5f, 0, Player_Normal::kStartZ});
  ASSERT_TRUE(first && second);
  // Stopped, so that the distances stay the same for all cases.
  for (Monster* m : {static_cast<Monster*>(first), static_cast<Monster*>(second)}) m->_moveToTarget->StopAll();
  struct Case {
    const char* what;
    Monster* held;
    MonsterAniType firstState;
    Monster* found;
  } cases[] = {
      {"the first in the query's order", nullptr, MonsterAniType::Walk, first},
      {"the held one is skipped", first, MonsterAniType::Walk, second},
      {"a doomed one is skipped", nullptr, MonsterAniType::PreDie, second},
      {"a dead one is skipped", nullptr, MonsterAniType::Die, second},
      {"held and dying: none, and the hero walks", second, MonsterAniType::Die, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    attack->targetMonster = c.held;
    first->monsterAniType = c.firstState;
    // Put back to attacking before each search, so that a change to moving can only come from the
    // search that found nobody.
    hero->ChangeMotion(PlayerState::Attacking);
    EXPECT_EQ(attack->FindMonster(), c.found);
    if (!c.found) {
      EXPECT_EQ(hero->state, PlayerState::Moving);
    }
  }
}

// The interval is 2 s divided by the attack speed: 2 s at speed 1 and 1 s at speed 2. The allowed
// 0.05 s covers the rounding to whole frames of 0.02 s.
TEST(HeroAttackTest, TheHeroStrikesEveryTwoSecondsOverHisAttackSpeed) {
  for (float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    // Built anew for each speed, so no running attack or changed stat carries over.
    BattleScene battle;
    Player_Normal* hero = battle.SpawnHero(0);
    hero->ChangeMotion(PlayerState::Idle);  // he stands: the monster stays in his reach
    Stats().atkSpdData._resultSpd = speed;
    Monster_Normal* monster = battle.SpawnMonster(Dev::MonsterType::Normal, {1.5f, 0, Player_Normal::kStartZ});
    ASSERT_NE(monster, nullptr);
    monster->_moveToTarget->StopAll();
    // Far more health than nine seconds of hits can take, so that the target never dies and breaks
    // the rhythm.
    monster->hp = 1e15;
    std::vector<double> hits;
    monster->feedAtkEvent.AddListener(nullptr, [&] { hits.push_back(engine::Time::timeAsDouble()); });
    hero->attack->SearchNearMonsters();
    battle.Seconds(9);
    // Without this check a hero who never strikes would pass, since the loop would have no
    // interval to compare.
    ASSERT_GE(hits.size(), 3u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 2 / speed, 0.05);
  }
}

// The attack value is lowered between the swing and the hit. Damage near 100 then shows that it
// was computed at the swing; computed at the hit, it would be near 1.
TEST_F(AttackTest, TheHitLandsHalfASecondLaterWithTheDamageOfItsStart) {
  Player_Normal* hero = scene.SpawnHero(0);
  hero->ChangeMotion(PlayerState::Idle);
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {1.5f, 0, Player_Normal::kStartZ});
  ASSERT_NE(monster, nullptr);
  monster->_moveToTarget->StopAll();
  Stats().atkData.growthAtk = 100;
  monster->hp = 1e9;
  const engine::BigDouble before = monster->hp;
  bool struck = false;
  double swungAt = 0;
  hero->stateEvent.AddListener(nullptr, [&](PlayerState s) {
    // Keeps the time of the first swing only, as later ones would spoil the measured delay.
    if (s == PlayerState::Attacking && !struck) {
      struck = true;
      swungAt = engine::Time::timeAsDouble();
    }
  });
  double hitAt = 0;
  monster->feedAtkEvent.AddListener(nullptr, [&] { if (hitAt == 0) hitAt = engine::Time::timeAsDouble(); });
  hero->attack->SearchNearMonsters();
  ASSERT_TRUE(scene.Until([&] { return struck; }, 200));
  // Two frames are 0.04 s: enough for the swing to compute its damage, and well before the hit
  // lands.
  scene.Frames(2);
  Stats().atkData.growthAtk = 1;  // the hit was computed already
  ASSERT_TRUE(scene.Until([&] { return hitAt > 0; }, 100));
  EXPECT_NEAR(hitAt - swungAt, 0.5, 0.1);
  const double dealt = Dev::GetBigdoubleToFloat(before - monster->hp);
  // An attack of 100 with a random factor of up to 4 % either way.
  EXPECT_GE(dealt, 96);
  EXPECT_LE(dealt, 104);
}

// A template registered by the test stands in for the projectile and notes the game time at which
// each one is made.
TEST_F(AttackTest, AnIndirectCatFiresItsVolleyAFiftiethOfASecondApart) {
  scene.SpawnHero(0);
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {4, 0, Player_Normal::kStartZ});
  ASSERT_NE(monster, nullptr);
  monster->_moveToTarget->StopAll();
  monster->hp = 1e15;
  std::vector<double> launched;
  engine::TemplateRegistry::Register("TestVolley", [&](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("TestVolley", parent);
    go->AddComponent<SkillController>();
    launched.push_back(engine::Time::timeAsDouble());
    return go;
  });
  Player_Pet* cat = scene.PlaceCat(1, Dev::PetGradeType::E, 0, {1, 0, 1});
  auto* attack = static_cast<Attack_Pet*>(cat->attack.get());
  // The effect settings come with the cat's model, which loads after the cat itself.
  auto settings = [cat] { return cat->gameObject()->GetComponentInChildren<FxManager>(); };
  ASSERT_TRUE(scene.Until([&] { return settings() != nullptr; }, 200));
  // The model's own settings are overwritten to make this cat an indirect attacker with three
  // projectiles per volley. Done before the model has loaded, there would be nothing to change.
  attack->fxManager = settings();
  attack->fxManager->atkType = AtkType::indirectAttack;
  attack->fxManager->fxCounts = 3;
  attack->fxManager->projectileFxKey = "TestVolley";
  ASSERT_TRUE(scene.Until([&] { return launched.size() >= 3; }, 1000));
  // A gap of 0.05 s falls between two and three frames of 0.02 s, so it shows as 0.04 or 0.06. The
  // tolerance accepts just these two and rejects one frame or four.
  EXPECT_NEAR(launched[1] - launched[0], 0.05, 0.021);
  EXPECT_NEAR(launched[2] - launched[1], 0.05, 0.021);
  // The registered function refers to the local list of launch times, so it must leave the
  // registry before that list is gone.
  engine::TemplateRegistry::Unregister("TestVolley");
}
}  // namespace
