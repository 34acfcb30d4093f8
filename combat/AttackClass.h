#pragma once
// The damage pipeline: every hit of the hero, a cat, a cat skill or the angel ring is one AttackData made
// here from the hero's stat parts. In order: the default attack, the three critical tiers, the attack buffs,
// instant death, the boss damage, the cat's level and a random factor of 0.96..1.04 (normal damage only).
// Its uniform draws come from the source given (the game passes engine::Random::Global(), seeded by
// --seed), in a fixed order: crit; SS (+ its crit); UU (+ its SS, + that one's crit); instant death; factor.

#include "combat/AttackData.h"
#include "combat/PlayerType.h"
#include "combat/UniformSource.h"
#include "pets/AffinityType.h"

class AttackClass {
 public:
  static constexpr float MIN_DAMAGE_MULTIPLIER = 0.96f;
  static constexpr float MAX_DAMAGE_MULTIPLIER = 1.04f;

  // A fresh record of one hit. A cat's group and grade outside the cat table or the cat lists, or an
  // angel-ring hit without stones, is logged once and counts with the table row's defaults or a stone of 0.
  static AttackData GetAttackData(PlayerType playerType, int groupIdx, int gradeIdx, bool angelRing,
                                  UniformSource random);
  // The older cat component's simpler record: the default attack raised by the critical ratio when a
  // critical or super-critical rolls and by the super-critical ratio as well when the latter does, rounded.
  // Draws: crit; SS (+ its crit).
  static AttackData ResultAtkValData(UniformSource random);
};

class PetAffinityAtkExtensions {
 public:
  static float GetPetAffinityAtk(int group, AffinityType type);  // the species' bonus of that type; 0 if none
  static float GetAllPetAffinityAtk();  // the deck-wide AllSkillAtk bonus; 0 if none
};
