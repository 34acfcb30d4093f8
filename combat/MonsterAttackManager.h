#pragma once
// A monster's attack on the hero: the base shared with the dungeon monsters, and the normal-stage one,
// which shows its hit effect at the hero and hands the monster's attack value to the hero's intake.

#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FxManager;
class Monster;

class MonsterAttackManager : public engine::Component {
 public:
  engine::Vector3 _targetPos;           // not read by the normal attack
  engine::BigDouble atk;                // dealt per attack, copied from the monster at each spawn
  engine::Ref<FxManager> fxManager;     // the model's attack effect settings, found among the children
  engine::Ref<Monster> monster;         // set on the template (else the monster of this object)

  virtual void Init();                  // starts IeInit (the monster's Init calls it on every spawn)
  virtual engine::Routine IeInit();
  virtual void Attack() {}
  virtual void Stop() {}
  void GetAttackEvent() { Attack(); }   // the walk's call when the hero is in reach

 protected:
  // The attack's hit effect at `target` plus the settings' offset, left a frame before the caller goes on.
  // It reads this component only before its first wait, so it may run on the shared host.
  engine::Routine IeHitFx(engine::Vector3 target);
};

class MonsterAttack_Normal : public MonsterAttackManager {
 public:
  // At once without effect settings, else through the hit effect on the shared routine host.
  void Attack() override;
  void Attacks();  // the hero takes atk
  engine::Routine Ie_Attack_Fx(bool isdirectAttack);
};
