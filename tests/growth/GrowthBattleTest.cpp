// Growth reaches the battle: a bought attack level makes the hero's hits on a monster harder.

#include <gtest/gtest.h>

#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "tests/combat/BattleScene.h"

namespace {
// The HP a sturdy monster in front of the hero loses over a few seconds.
engine::BigDouble DamageOverSeconds(BattleScene& scene, Monster_Normal* monster, double seconds) {
  const engine::BigDouble start(1e12);
  monster->hp = start;
  scene.Seconds(seconds);
  return start - monster->hp;
}

TEST(GrowthBattleTest, ABoughtAttackLevelRaisesTheHerosAttackAndHisDamage) {
  BattleScene scene;
  UpgradeManager* upgrades = UpgradeManager::Instance();
  ASSERT_TRUE(scene.Until([&] { return upgrades->isInit; }, 200));
  Player_Normal* hero = scene.SpawnHero(0);
  hero->ChangeMotion(PlayerState::Idle);  // he stands: the monster stays in his reach
  Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {1.5f, 0, Player_Normal::kStartZ});
  ASSERT_NE(monster, nullptr);
  monster->_moveToTarget->StopAll();
  hero->attack->SearchNearMonsters();
  StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  stats.Init();
  const engine::BigDouble atkBefore = stats.atkData.GetDefaultAtk();
  const engine::BigDouble before = DamageOverSeconds(scene, monster, 8);
  ASSERT_GT(before, engine::BigDouble(0));

  GrowthData& atk = upgrades->growthDatas[static_cast<size_t>(Dev::EStatType::Atk)];
  atk.SetLv(atk.Lv + 100);
  EXPECT_GT(stats.atkData.GetDefaultAtk(), atkBefore * engine::BigDouble(5));
  const engine::BigDouble after = DamageOverSeconds(scene, monster, 8);
  EXPECT_GT(after, before * engine::BigDouble(3));
}
}  // namespace
