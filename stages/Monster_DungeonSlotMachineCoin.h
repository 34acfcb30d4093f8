#pragma once
// The slot-coin dungeon's boss: the hit points of the stage being played, no blows of its own. The gauge
// shows its hit points as they were before each surviving hit; the killing hit clears the dungeon.

#include "combat/MonsterAttackManager.h"
#include "stages/Monster_Dungeon.h"

class Monster_DungeonSlotMachineCoin : public Monster_Dungeon {
 public:
  engine::BigDouble totalDamage;  // counted, not shown

  void Init(Dev::MonsterType monsterType, Dev::StageType stageType) override;
  engine::Routine IeSet3D() override;
  void GetMonsterHpBarUi() override;  // the gauge's bar, not a floating one
  engine::BigDouble GetHp() override;
  bool PreDie(const AttackData& data) override;
  engine::Routine FeedAtk(AttackData data) override;
  void OnHitEffect() override;
  engine::Routine IE_Die() override;
  void GetRewards();  // clears the dungeon through its spawner

 private:
  engine::Routine FeedAtk_Derived(AttackData data);
};

// This boss never strikes: the walk's reach asks for a blow that deals nothing.
class MonsterAttack_DungeonRouletteCoin : public MonsterAttackManager {
 public:
  void Attack() override {}
  void Stop() override;
};
