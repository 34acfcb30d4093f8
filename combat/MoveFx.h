#pragma once
// The movers that carry a skill projectile to its target point (the SkillController's targetDir on the same
// object), restarted from the current position each time the object is enabled: a straight ground move at a
// speed, or an arc through 21 points over a duration. A mover never stops by itself: the projectile's own
// timing ends it.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/Ease.h"
#include "engine/tween/Tween.h"

class MoveFxManager : public engine::Component {
 public:
  void OnEnable() override { Init(); }
  virtual void Init() {}

 protected:
  engine::Vector3 TargetPoint() const;  // the projectile's target; its own position without a projectile
};

class MoveFx_LinearMovement : public MoveFxManager {
 public:
  engine::Vector3 moveDirection;                 // unit or zero
  float _spd = 0;                                 // units per second
  engine::Vector3 localRotationSpeed{0, 100, 0};  // degrees per second about its own axes
  bool isLookToMoveDir = false;
  engine::Vector3 rotationOffset;                 // Euler degrees after the look rotation

  void Init() override;
  void LateUpdate() override;  // x and z move; y stays
};

class MoveFx_ParabolicMovement : public MoveFxManager {
 public:
  float _duration = 1;
  float arcHeight = 5;
  engine::AnimationCurve customHeightEaseCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Ease easeType = engine::Ease::Linear;
  std::optional<engine::Tween> moveTween;
  engine::Vector3 startPoint, targetPoint;

  void Init() override;  // a target closer than 0.01 logs a warning and stays
  void OnDisable() override;
};
