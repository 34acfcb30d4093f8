#pragma once
// Conversions between the field, the screen and UI rectangles. Screen points are pixels, origin
// lower-left, y up. A null camera means an overlay canvas, whose world space is the screen.

#include "engine/render/Projection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace RectTransformUtility {
Vector2 WorldToScreenPoint(const PerspectiveCamera* camera, Vector3 world);  // a world point on the screen
// The screen point in the rectangle's local space (relative to its pivot); false when the ray misses its plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const PerspectiveCamera* camera,
                                        Vector2& local);
// The screen point on the rectangle's plane in world space; false when the ray misses the plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const PerspectiveCamera* camera,
                                        Vector3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const PerspectiveCamera* camera);
}  // namespace RectTransformUtility

// A world position as an anchored position on a canvas of size `canvasSize` whose centre is the screen's
// centre: (s.x / W_screen × W − W/2, s.y / H_screen × H − H/2) with s the point on the screen.
Vector2 WorldToCanvasPosition(const PerspectiveCamera& camera, Vector3 world, Vector2 canvasSize);

}  // namespace engine
