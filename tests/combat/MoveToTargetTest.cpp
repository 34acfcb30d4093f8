// A monster's walk: it stops to attack only strictly inside its reach and is pushed back in front of the
// hero when it reaches him.

#include <gtest/gtest.h>

#include "combat/MoveToTarget.h"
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
}  // namespace
