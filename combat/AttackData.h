#pragma once
// The record of one hit on a monster: made only by AttackClass::GetAttackData, one new record per hit;
// the receiver may keep it.

#include <string>

#include "combat/PlayerType.h"
#include "combat/UniformSource.h"
#include "engine/core/Object.h"
#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"

class FxManager;

class AttackData {
 public:
  Dev::DamageType damageType = Dev::DamageType::Normal;  // the highest critical tier that hit
  std::string skillName;                                 // set by a skill
  float skillTime = 0;                                   // set by a skill
  bool isSkill = false;                                  // a cat skill projectile or the angel ring
  bool isCri = false, isSuperCri = false, isSuperSuperCri = false;  // the critical flags
  BigDouble ResultData;                                  // damage against a normal monster
  BigDouble ResultBossData;                              // damage against a boss
  bool isArtifactsInstantDeath = false;                  // the instant-death roll hit (the monster decides)
  bool isAngelAtk = false;                               // the hit comes from the angel ring
  engine::Ref<FxManager> fxManager;                      // the attacker's effect settings, set by the attacker
  PlayerType playerType = PlayerType::normal;
  int groupIdx = 0;                                      // the cat's species; 0 for the hero
  int gradeIdx = 0;                                      // the cat's grade; 0 for the hero

  void InitializeToDefaultState() { *this = AttackData(); }
  // Recomputes this record in place (same attacker, angel ring false); the attacker and the effect
  // settings stay, the skill fields return to their defaults.
  void ResetAttackData(UniformSource random);
};
