#pragma once
// A monster of the gold dungeon: its hit points, attack and model come from the gold sheet's row of the
// stage being played; it pays nothing when it dies (the dungeon pays at the clear).

#include "stages/Monster_Dungeon.h"

class Monster_DungeonGold : public Monster_Dungeon {
 public:
  engine::BigDouble totalDamage;  // zero at each start; nothing adds to it

  void Init(Dev::MonsterType monsterType, Dev::StageType stageType) override;
  engine::Routine IeSet3D() override;
  engine::BigDouble GetHp() override;
  engine::BigDouble GetAtk() override;
  bool PreDie(const AttackData& data) override;
  engine::Routine FeedAtk(AttackData data) override;
  engine::Routine IE_Die() override;
  void GetRewards() {}  // a gold monster pays nothing when it dies

 protected:
  // Between the death motion and leaving the field; the gold monster leaves at once.
  virtual engine::Routine IeWaitDeath() { co_return; }

 private:
  engine::Routine FeedAtk_Derived(AttackData data);
};
