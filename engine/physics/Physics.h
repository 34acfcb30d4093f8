#pragma once
// Overlap queries over the live colliders of the current runtime. Results come in collider creation
// order, whatever their positions, so "take the first" is deterministic. Triggers are included.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int AllLayers = -1;
  // Colliders overlapping a sphere, on a layer in `layerMask` (bit n = layer n).
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);
  // The same into a caller's buffer; returns how many were written (at most `capacity`).
  static int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                   int layerMask = AllLayers);
  // Colliders overlapping an axis-aligned box given by its centre and half extents.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask = AllLayers);
  static int colliderCount();  // live colliders of this runtime (enabled or not)
};

}  // namespace engine
