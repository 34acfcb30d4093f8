#pragma once
// The candy dungeon's boss: it cannot be killed. Every counted hit adds to its running total, which the
// dungeon's gauge shows and its spawner grades; its blows (MonsterAttack_Candy) grow with that total.

#include "combat/MonsterAttackManager.h"
#include "stages/Monster_Dungeon.h"

class Monster_DungeonCandy : public Monster_Dungeon {
 public:
  static constexpr const char* kModel = "DungeonCandyBoss";

  const engine::BigDouble& TotalDamage() const { return totalDamage; }

  void Init(Dev::MonsterType monsterType, Dev::StageType stageType) override;
  engine::Routine IeSet3D() override;
  engine::Routine FeedAtk(AttackData data) override;
  void OnHitEffect() override;

 private:
  engine::Routine FeedAtk_Derived(AttackData data);
  engine::BigDouble totalDamage;
};

// The candy boss's blows: one every "dungeonCandyBossAtkTime" seconds while the battle plays, as strong as
// the row whose threshold the running total has passed (none before any damage). Each blow shows the
// boss's cast, its swing and a burst on the hero, as its effect settings name them.
class MonsterAttack_Candy : public MonsterAttackManager {
 public:
  engine::Ref<Monster_DungeonCandy> monsterDungeonCandy;
  float _dungeonCandyBossAtkTime = 0;

  void Init() override;
  void Stop() override;
  void Attack();  // not the base's: the walk's reach still runs the base's empty one
  // The sheet row of the largest threshold strictly below `total` (the earlier of equal ones); -1 for none.
  static int FindMaxDamageCountLessThan(const engine::BigDouble& total);

 private:
  engine::Routine IeAttack();
  engine::Routine Ie_Attack_Fx();
  engine::Routine PlayerAttack();
};
