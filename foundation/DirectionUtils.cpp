/*
 * Turns a direction about the up axis with a quaternion, once or as widening pairs.
 */
#include "foundation/DirectionUtils.h"

engine::Vector3 DirectionUtils::CalculateSideDirection(engine::Vector3 direction, float angle) {
  return engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * direction;
}

std::vector<engine::Vector3> DirectionUtils::CalculateSideDirections(engine::Vector3 direction, float angle, int count,
                                                                     bool includeCenter) {
  std::vector<engine::Vector3> out;
  // A negative count is taken as 0, since casting it to size_t would ask for a huge reservation.
  out.reserve(static_cast<size_t>(count > 0 ? count : 0) + (includeCenter ? 1 : 0));
  if (includeCenter) out.push_back(direction);
  for (int i = 0; i < count; ++i) {
    // Integer division widens the turn every second pass: angle 15 gives +15, -15, +30, -30.
    const float step = angle * static_cast<float>(i / 2 + 1);
    out.push_back(CalculateSideDirection(direction, i % 2 == 0 ? step : -step));
  }
  return out;
}
