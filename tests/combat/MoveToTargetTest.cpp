// A monster's walk: it stops to attack only strictly inside its reach, crowds of them spread along the
// hero's front, and one that reaches or passes him is pushed back in front, one push at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "combat/MoveToTarget.h"
#include "engine/tween/Tween.h"
#include "foundation/DataSoManager.h"
#include "tests/combat/BattleScene.h"

namespace {
TEST(MoveToTargetTest, AttacksOnlyStrictlyInsideItsReach) {
  BattleScene scene;
  Player_Normal* hero = scene.SpawnHero(0);
  hero->AllStop();  // he stands still
  int hits = 0;
  hero->feedAtkEvent.AddListener(nullptr, [&] { ++hits; });
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {3, 0, Player_Normal::kStartZ});
  ASSERT_NE(monster, nullptr);
  MoveToTarget* move = monster->_moveToTarget.get();
  scene.Frames(2);
  move->StopAll();
  move->_moveSpeed = 0;  // it stands where it is put
  move->distance = 2.5f;
  monster->transform().SetPosition(hero->transform().position() + engine::Vector3{2.5f, 0, 0});
  move->ChangeMotion(MonsterAniType::Walk);
  scene.Seconds(1);
  EXPECT_EQ(hits, 0);
  monster->transform().SetPosition(hero->transform().position() + engine::Vector3{2.49f, 0, 0});
  scene.Seconds(0.2);
  EXPECT_EQ(hits, 1);
}

TEST(MoveToTargetTest, AMonsterThatReachesTheHeroIsPushedBackInFront) {
  BattleScene scene;
  Player_Normal* hero = scene.SpawnHero(0);
  hero->AllStop();
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {0.5f, 0, Player_Normal::kStartZ});
  ASSERT_NE(monster, nullptr);
  monster->_moveToTarget->StopAll();
  monster->transform().SetPosition(hero->transform().position() + engine::Vector3{0.2f, 0.4f, 0});
  monster->_moveToTarget->CheckPos();
  scene.Seconds(0.6);
  const engine::Vector3 p = monster->transform().position();
  const float pushed = p.x - hero->transform().position().x;
  EXPECT_GE(pushed, 1.2f - 1e-3f);
  EXPECT_LE(pushed, 3.2f + 1e-3f);
  EXPECT_EQ(p.y, 0);
}
// A monster stuck behind the hero keeps asking to be pushed every frame; it gets one push at a time.
TEST(MoveToTargetTest, AMonsterBehindTheHeroHasOnePushAtATime) {
  BattleScene scene;
  Player_Normal* hero = scene.SpawnHero(0);
  hero->AllStop();
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {4, 0, Player_Normal::kStartZ});
  ASSERT_NE(monster, nullptr);
  MoveToTarget* move = monster->_moveToTarget.get();
  move->StopAll();
  scene.Frames(2);
  const int before = engine::Tweens::ActiveCount();
  monster->transform().SetPosition(hero->transform().position() + engine::Vector3{-0.5f, 0, 0});
  int most = 0;
  for (int frame = 0; frame < 30; ++frame) {
    move->CheckPos();
    scene.Frames(1);
    most = std::max(most, engine::Tweens::ActiveCount() - before);
  }
  EXPECT_EQ(most, 1);
  EXPECT_GT(monster->transform().position().x, hero->transform().position().x);
}

// Sixteen monsters walking at the hero end up spread along his front, each stopped within its reach.
TEST(MoveToTargetTest, ACrowdSpreadsAlongTheHerosFront) {
  BattleScene scene;
  Player_Normal* hero = scene.SpawnHero(0);
  hero->AllStop();
  std::vector<Monster_Normal*> crowd;
  for (int i = 0; i < 16; ++i) {
    Monster_Normal* m = scene.SpawnMonster(Dev::MonsterType::Normal, {6.0f + 0.3f * static_cast<float>(i), 0, Player_Normal::kStartZ});
    ASSERT_NE(m, nullptr);
    crowd.push_back(m);
  }
  scene.Seconds(6);
  const engine::Vector3 at = hero->transform().position();
  std::set<int> places;  // tenths of a unit across the field
  for (Monster_Normal* m : crowd) {
    const engine::Vector3 p = m->transform().position();
    EXPECT_GE(p.x, at.x) << "a monster stands behind the hero";
    EXPECT_LT(engine::Vector3::Distance(p, at), m->_moveToTarget->distance) << "a monster stands out of its reach";
    places.insert(static_cast<int>(std::lround((p.z - at.z) * 10)));
  }
  EXPECT_GE(places.size(), 8u) << "the crowd piles onto a few points";
}
}  // namespace
