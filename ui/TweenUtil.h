#pragma once
// Tweens of objects shared by the battle and the screens. For now the knock-back; the shell adds the rest.

#include <optional>

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

class TweenUtil {
 public:
  // Moves target from where it is back along directionSource's forward axis by distance over duration
  // (out-cubic), playing at once; none, moving nothing, when either transform is missing.
  static std::optional<engine::Tween> CreateBackwardMoveTween(engine::Transform* target,
                                                              engine::Transform* directionSource, float distance,
                                                              float duration);
};
