#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <memory>

#include "engine/core/Transform.h"

namespace engine {
namespace {

const Object* OwnerOf(IColorTarget& target) { return dynamic_cast<const Object*>(&target); }

}  // namespace

Tween DOMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration, p);
}
Tween DOMoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return p->position().x; },
                    [p](float x) {
                      Vector3 v = p->position();
                      v.x = x;
                      p->SetPosition(v);
                    },
                    to, duration, p);
}
Tween DOLocalMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, duration, p);
}
Tween DOLocalMoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return p->localPosition().x; },
                    [p](float x) {
                      Vector3 v = p->localPosition();
                      v.x = x;
                      p->SetLocalPosition(v);
                    },
                    to, duration, p);
}
Tween DOScale(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, duration, p);
}
Tween DOScale(Transform& t, float to, float duration) { return DOScale(t, Vector3{to, to, to}, duration); }
Tween DOScaleX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return p->localScale().x; },
                    [p](float x) {
                      Vector3 s = p->localScale();
                      s.x = x;
                      p->SetLocalScale(s);
                    },
                    to, duration, p);
}
Tween DOScaleY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Tweens::To([p] { return p->localScale().y; },
                    [p](float y) {
                      Vector3 s = p->localScale();
                      s.y = y;
                      p->SetLocalScale(s);
                    },
                    to, duration, p);
}
// Rotations run the short way: a 0..1 progress slerps from the rotation read at start to the goal.
Tween DORotate(Transform& t, Vector3 eulerTo, float duration) {
  Transform* p = &t;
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
  return Tweens::To([p] { return p->GetColor().a; }, [p](float a) { p->SetColor(p->GetColor().WithAlpha(a)); },
                    alpha, duration, OwnerOf(target));
}

Tween DOText(Component& owner, std::function<void(const std::string&)> set, std::string richText, float duration) {
  return Tweens::Text(std::move(set), std::move(richText), duration, &owner);
}

}  // namespace engine
