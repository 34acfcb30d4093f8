/*
 * Both movers read the target once, in Init, so a target that moves afterwards does not bend the
 * flight. The straight mover keeps only a direction and steps along it in LateUpdate, while the
 * arc turns its whole route into one path tween. Enabling again repeats Init, and OnDisable kills
 * the arc's tween so that none outlives the enabled period.
 */
#include "combat/MoveFx.h"

#include <cmath>
#include <vector>

#include "combat/SkillController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"

engine::Vector3 MoveFxManager::TargetPoint() const {
  const SkillController* skill = GetComponent<SkillController>();
  return skill ? skill->targetDir : transform().position();
}

void MoveFx_LinearMovement::Init() {
  const engine::Vector3 d = TargetPoint() - transform().position();
  const float length = d.magnitude();
  // A target on the spot would divide by zero; with a zero direction the object keeps its place
  // and only the spin in LateUpdate goes on.
  moveDirection = length > 0.00001f ? d / length : engine::Vector3::zero();
  if (isLookToMoveDir && moveDirection.sqrMagnitude() >= 1e-10f)
    transform().SetRotation(engine::Quaternion::LookRotation({moveDirection.x, 0, moveDirection.z}) *
                            engine::Quaternion::Euler(rotationOffset));
}

void MoveFx_LinearMovement::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  engine::Vector3 p = transform().position();
  p.x += moveDirection.x * _spd * dt;
  p.z += moveDirection.z * _spd * dt;
  transform().SetPosition(p);
  if (localRotationSpeed.sqrMagnitude() > 1e-12f)
    transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::Euler(localRotationSpeed * dt));
}

void MoveFx_ParabolicMovement::Init() {
  targetPoint = TargetPoint();
  startPoint = transform().position();
  if ((targetPoint - startPoint).magnitude() < 0.01f) {
    engine::Log::Warning("Target position is too close to current position. Movement canceled.");
    return;
  }
  if (moveTween) moveTween->Kill(false);
  float hmax = 0;
  // Samples the curve's peak so that the division below makes it worth arcHeight at any scale:
  // with a peak of 2, a value of 1 lifts the point by half of arcHeight. A curve that never rises
  // above 0 leaves a straight path.
  for (float t = 0; t <= 1; t += 0.01f) hmax = std::max(hmax, customHeightEaseCurve.Evaluate(t));
  std::vector<engine::Vector3> points;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    engine::Vector3 p = startPoint + (targetPoint - startPoint) * t;
    p.y += (hmax > 0 ? customHeightEaseCurve.Evaluate(t) / hmax : 0.0f) * arcHeight;
    points.push_back(p);
  }
  moveTween = engine::DOPath(transform(), points, _duration, engine::PathType::CatmullRom, 10);
  moveTween->SetEase(easeType);
}

void MoveFx_ParabolicMovement::OnDisable() {
  if (moveTween) moveTween->Kill(false);
  moveTween.reset();
}
