#pragma once
// On a tutorial's dark mask: touches pass through the highlighted hole and are blocked everywhere else.
// The hole lives in the mask's material as "_MaskPos": X, Y its centre in screen fractions, Z its
// half-width (or radius), W its half-height.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "foundation/EnumNames.h"

GAME_ENUM(MaskShape, Rect, Circle)

// The mask's material: the vector property the hole is drawn from.
struct MaskMaterial {
  engine::Vector4 _MaskPos;
};

class MaskRaycastBlocker : public engine::Component, public engine::RaycastFilter {
 public:
  std::shared_ptr<MaskMaterial> maskMat;
  MaskShape maskShape = MaskShape::Rect;
  engine::Vector2 screenSize;  // zero: the screen's own size

  // True where the touch is blocked: no material, no screen, a hole without a size, or outside the hole.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::PerspectiveCamera* eventCamera) override;
};
