#pragma once
// Ready-made tweens on transforms and on anything with a colour. Each is bound to its target, so it
// stops once the target is destroyed. UI images, texts, canvas groups and sprites join the colour
// tweens by implementing IColorTarget.

#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class Component;

// Something with a colour whose alpha can fade: images, texts, canvas groups (alpha only), sprites.
class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

// ---- transforms
Tween DOMove(Transform& t, Vector3 to, float duration);            // world position
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOLocalMove(Transform& t, Vector3 to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOScale(Transform& t, Vector3 to, float duration);           // local scale
Tween DOScale(Transform& t, float to, float duration);
Tween DOScaleX(Transform& t, float to, float duration);
Tween DOScaleY(Transform& t, float to, float duration);
Tween DORotate(Transform& t, Vector3 eulerTo, float duration);     // world rotation, the short way
Tween DOLocalRotate(Transform& t, Vector3 eulerTo, float duration);
Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
             int resolution = 10);                                  // world position through the points

// ---- colours; `owner` is the object whose destruction stops the tween (the component implementing it)
Tween DOColor(IColorTarget& target, Color to, float duration);
Tween DOFade(IColorTarget& target, float alpha, float duration);

// A typewriter: `set` receives the text with one more visible character each step; tags stay whole.
Tween DOText(Component& owner, std::function<void(const std::string&)> set, std::string richText, float duration);

}  // namespace engine
