/*
 * Works out a knock-back's end point once, at the call, and returns the tween that moves the
 * target there.
 */
#include "ui/TweenUtil.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

std::optional<engine::Tween> TweenUtil::CreateBackwardMoveTween(engine::Transform* target,
                                                                engine::Transform* directionSource, float distance,
                                                                float duration) {
  if (!target || !directionSource) return std::nullopt;
  // A target at z 5 with a source facing +z and a distance of 2 ends at z 3. Turning the source
  // later does not bend the path.
  const engine::Vector3 to = target->position() - directionSource->forward() * distance;
  return engine::DOMove(*target, to, duration).SetEase(engine::Ease::OutCubic);
}
