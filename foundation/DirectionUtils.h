#pragma once
// Directions fanned out sideways about the vertical axis (spread shots, side spawns).

#include <vector>

#include "engine/core/Math.h"

class DirectionUtils {
 public:
  // direction turned about the y axis by angle degrees.
  static engine::Vector3 CalculateSideDirection(engine::Vector3 direction, float angle);
  // count directions turned by +a, -a, +2a, -2a, ...; with includeCenter the unturned direction first.
  static std::vector<engine::Vector3> CalculateSideDirections(engine::Vector3 direction, float angle, int count,
                                                              bool includeCenter);
};
