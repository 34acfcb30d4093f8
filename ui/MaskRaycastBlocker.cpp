/*
 * Converts the touch to screen fractions, takes its offset from the hole's centre and compares
 * that with the hole's extent for the chosen shape.
 */
#include "ui/MaskRaycastBlocker.h"

#include <cmath>

#include "engine/core/Application.h"

bool MaskRaycastBlocker::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::PerspectiveCamera*) {
  if (!maskMat) return true;
  engine::Vector2 screen = screenSize;
  // Read on each call, so a resized screen is followed.
  if (screen.x == 0 && screen.y == 0) screen = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  if (screen.x <= 0 || screen.y <= 0) return true;
  const engine::Vector4 hole = maskMat->_MaskPos;
  const float dx = screenPoint.x / screen.x - hole.x;
  const float dy = screenPoint.y / screen.y - hole.y;
  if (maskShape == MaskShape::Circle && hole.z > 0) {
    const float dyScaled = dy * (screen.x / screen.y);
    return hole.z < std::sqrt(dx * dx + dyScaled * dyScaled);
  }
  // With a centre x of 0.5 and hole.z of 0.1, a touch at 0.55 passes if its y fits too; 0.65 is
  // blocked.
  if (maskShape == MaskShape::Rect && hole.z > 0 && hole.w > 0)
    return !(std::fabs(dx) <= hole.z && std::fabs(dy) <= hole.w);
  return true;
}
