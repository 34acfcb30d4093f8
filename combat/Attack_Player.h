#pragma once
// The hero's attack: plays his swing, shows the cast and attack effects, computes the hit at once and
// delivers it half a second later; and the angel-ring strike on every monster.

#include "combat/Attack.h"
#include "engine/core/Math.h"

class FxManager;

class Attack_Player : public Attack {
 public:
  engine::Ref<FxManager> fxManager;  // the hero's attack effect settings (the template's)
  EventSubscription _angelRing;

  void SetEvent() override;
  void GetAtkSpd() override;
  engine::Routine IeStart() override;
  engine::Routine IeAttack(engine::Ref<Monster> monster) override;
  engine::Routine IeAngelAttack() override;
  void LookAt(engine::Vector3 target);  // the model faces the target, horizontally

 private:
  engine::Routine Ie_Direct_Attack_Fx(engine::Ref<Monster> monster);
  engine::Routine IeCastFx();
};
