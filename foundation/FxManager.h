#pragma once
// The effect settings of an attacker (cats and attacking monsters alike): which effects its attacks create,
// after which delays and where. Read by the attacks and by effect creation.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "foundation/EnumNames.h"

GAME_ENUM(AtkType, directAttack, indirectAttack)
GAME_ENUM(FxPositionType, MyPosition, TargetPosition)

class FxManager : public engine::Component {
 public:
  AtkType atkType = AtkType::directAttack;                       // which attack routine a cat uses
  FxPositionType fxPositionType = FxPositionType::MyPosition;    // effect starts at the attacker or the target
  engine::Ref<engine::Transform> fxRootBone;                     // parent of the attack effect
  std::string atkFxKey;                                          // key of the attack effect
  std::string atkHitFxKey;                                       // key of the attack's hit effect
  float atkFxDelayTime = 0;                                      // wait before the attack effect
  float atkHitFxDelayTime = 0;                                   // wait before the hit effect
  engine::Vector3 position_offset{0, 0.7556f, 0.49f};            // attack effect's offset from the attacker
  engine::Vector3 rotateValue{0, 0, 0};                          // local Euler degrees of a created effect
  std::string castFxKey;                                         // key of the cast effect (never delayed)
  engine::Vector3 castFx_Position_offset{0, 0, 0};               // offset of the cast effect
  std::string projectileFxKey;                                   // key of the projectile effect
  float projectileFxDelayTime = 0;                               // wait before the projectile effect
  engine::Vector3 offset{0, 0, 0};                               // offset of a launched projectile
  int fxCounts = 1;                                              // projectiles per indirect attack
  bool isfxStartPosRandom = false;                               // shift a projectile's start z by -1 or 0
};
