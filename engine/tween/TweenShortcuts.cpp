/*
 * Builds tweens from getter and setter lambdas over a transform or a colour target and hands them
 * to Tweens, which does the timing. The lambdas hold raw pointers, so the target object passed
 * along with them is what stops a tween before it touches something destroyed. Goals are fixed
 * when a function is called, while the getter reads the start value only when the tween starts.
 * Moves and scales share two member-pointer templates; rotations tween a progress number instead
 * and slerp inside the setter.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <memory>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// Cross-casts from the interface to the engine object that implements it. An implementer that is
// not an Object gives null, so its tween is bound to nothing and the target must outlive it.
const Object* OwnerOf(IColorTarget& target) { return dynamic_cast<const Object*>(&target); }

// One transform vector (world position, local position or local scale) as a tween's value.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween VectorTo(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return (p->*Get)(); }, [p](Vector3 v) { (p->*Set)(v); }, to, duration, p);
}
// One axis of it; the other two stay as they are at each step.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween AxisTo(Transform& t, float Vector3::*axis, float to, float duration) {
  // The lambdas outlive this call, so they copy a pointer and not the reference; passing the same
  // pointer as target ends the tween with the transform.
  Transform* p = &t;
  return Tweens::To([p, axis] { return (p->*Get)().*axis; },
                    [p, axis](float a) {
                      // Reads the whole vector again at each step, so tweens on different axes can
                      // run together. With (2, 5, 1) and an x step of 3 it writes (3, 5, 1),
                      // whatever moved y or z meanwhile.
                      Vector3 v = (p->*Get)();
                      v.*axis = a;
                      (p->*Set)(v);
                    },
                    to, duration, p);
}

}  // namespace

Tween DOMove(Transform& t, Vector3 to, float duration) {
  return VectorTo<&Transform::position, &Transform::SetPosition>(t, to, duration);
}
Tween DOMoveX(Transform& t, float to, float duration) {
  return AxisTo<&Transform::position, &Transform::SetPosition>(t, &Vector3::x, to, duration);
}
Tween DOLocalMove(Transform& t, Vector3 to, float duration) {
  return VectorTo<&Transform::localPosition, &Transform::SetLocalPosition>(t, to, duration);
}
Tween DOLocalMoveX(Transform& t, float to, float duration) {
  return AxisTo<&Transform::localPosition, &Transform::SetLocalPosition>(t, &Vector3::x, to, duration);
}
Tween DOScale(Transform& t, Vector3 to, float duration) {
  return VectorTo<&Transform::localScale, &Transform::SetLocalScale>(t, to, duration);
}
Tween DOScale(Transform& t, float to, float duration) { return DOScale(t, Vector3{to, to, to}, duration); }
Tween DOScaleX(Transform& t, float to, float duration) {
  return AxisTo<&Transform::localScale, &Transform::SetLocalScale>(t, &Vector3::x, to, duration);
}
Tween DOScaleY(Transform& t, float to, float duration) {
  return AxisTo<&Transform::localScale, &Transform::SetLocalScale>(t, &Vector3::y, to, duration);
}
// Rotations run the short way: a 0..1 progress slerps from the rotation read at start to the goal.
Tween DORotate(Transform& t, Vector3 eulerTo, float duration) {
  Transform* p = &t;
  // Shared by both lambdas: the getter fills it at the start and the setter slerps from it. A
  // local captured by value would give each lambda its own copy, and the setter would never see
  // the rotation read.
  auto from = std::make_shared<Quaternion>();
  Quaternion to = Quaternion::Euler(eulerTo);
  return Tweens::To([p, from] {
                      *from = p->rotation();
                      return 0.0f;
                    },
                    [p, from, to](float k) { p->SetRotation(Quaternion::Slerp(*from, to, k)); }, 1.0f, duration, p);
}
Tween DOLocalRotate(Transform& t, Vector3 eulerTo, float duration) {
  Transform* p = &t;
  // Same scheme as DORotate, but read and written relative to the parent, so a turning parent
  // carries the object along.
  auto from = std::make_shared<Quaternion>();
  Quaternion to = Quaternion::Euler(eulerTo);
  return Tweens::To([p, from] {
                      *from = p->localRotation();
                      return 0.0f;
                    },
                    [p, from, to](float k) { p->SetLocalRotation(Quaternion::Slerp(*from, to, k)); }, 1.0f,
                    duration, p);
}
Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  Transform* p = &t;
  return Tweens::Path([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, std::move(waypoints),
                      duration, type, resolution, p);
}

Tween DOColor(IColorTarget& target, Color to, float duration) {
  IColorTarget* p = &target;
  return Tweens::To([p] { return p->GetColor(); }, [p](Color c) { p->SetColor(c); }, to, duration, OwnerOf(target));
}
Tween DOFade(IColorTarget& target, float alpha, float duration) {
  IColorTarget* p = &target;
  // Only alpha is tweened; the colour is read afresh at each step, so a change of red, green or
  // blue during the fade survives.
  return Tweens::To([p] { return p->GetColor().a; }, [p](float a) { p->SetColor(p->GetColor().WithAlpha(a)); },
                    alpha, duration, OwnerOf(target));
}

Tween DOText(Component& owner, std::function<void(const std::string&)> set, std::string richText, float duration) {
  return Tweens::Text(std::move(set), std::move(richText), duration, &owner);
}

}  // namespace engine
