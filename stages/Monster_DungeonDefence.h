#pragma once
// A monster of the defence dungeon: it fights as a gold-dungeon monster (pays nothing, counts its kill),
// but its kind and level are drawn by weight from the defence row being played, its HP and attack are the
// normal stage's of that level, and its death waits for the death clip. A monster reused from the pool
// keeps the model it first wore; its HP, attack and level follow the new draw.

#include <vector>

#include "combat/MonsterAttackManager.h"
#include "stages/Monster_DungeonGold.h"

class Monster_DungeonDefence : public Monster_DungeonGold {
 public:
  engine::Routine IeSet3D() override;  // draws the kind and level, then wears the kind's model
  using Monster_DungeonGold::GetHp;
  engine::BigDouble GetHp(int level);  // the normal stage's mob HP at that level
  engine::BigDouble GetAtk() override;  // the normal stage's mob attack at stageNum

  // An index by the weights (negatives count as 0), from one uniform draw; bad arrays log and give 0.
  static int RandomMonsterIndexWithWeight(const std::vector<float>& weights);
  // The same for a given draw r in [0, 1]: the first index whose running sum reaches total x r.
  static int IndexAtDraw(const std::vector<float>& weights, float r);

 protected:
  engine::Routine IeWaitDeath() override;  // "Death" to 0.9, bounded by the clip's length
};

// The defence monster's blow: the normal monster's, with a 0.7 s pause after each.
class MonsterAttack_Defence : public MonsterAttack_Normal {
 public:
  static constexpr float kWaitAttackTime = 0.7f;
  engine::Routine IeInit() override;
};
