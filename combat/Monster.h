#pragma once
// The base of every field monster. For now it carries what the monster pools read: its type and the
// animator of the model it wears; behaviour comes with combat.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "foundation/Dev.h"

class Monster : public engine::Component {
 public:
  Dev::MonsterType monsterType = Dev::MonsterType::Normal;  // the pool its base returns to
  engine::Ref<engine::Animator> _3dAnimator;                // the worn model's animator; empty without a model
};
