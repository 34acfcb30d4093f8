/*
 * Converts points between world space, screen pixels and a rectangle's local space. The rectangle
 * tests are chained: containment asks for the local point, which asks for the world point on the
 * rectangle's plane, so a ray that misses the plane makes the whole chain return false.
 */
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const PerspectiveCamera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                             const PerspectiveCamera* camera, Vector3& world) {
  if (!camera) {
    // The rectangle's own z puts the point at its pivot's depth.
    world = {screen.x, screen.y, rect.position().z};
    return true;
  }
  Ray ray = ScreenPointToRay(*camera, screen);
  return RayPlane(ray, rect.position(), rect.forward(), world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                             const PerspectiveCamera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  Vector3 l = rect.InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                       const PerspectiveCamera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  Rect r = rect.rect();
  // All four edges count as inside, so two rectangles sharing an edge both contain a point on it.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToCanvasPosition(const PerspectiveCamera& camera, Vector3 world, Vector2 canvasSize) {
  Vector3 s = camera.WorldToScreenPoint(world);
  Vector2 screen = camera.viewport;
  // An empty viewport would divide by zero below; the canvas centre is returned instead.
  if (screen.x <= 0 || screen.y <= 0) return {};
  // On a 1000-pixel-wide screen and a canvas 500 wide, s.x = 750 gives 750 / 1000 × 500 − 250 =
  // 125.
  return {s.x / screen.x * canvasSize.x - canvasSize.x * 0.5f, s.y / screen.y * canvasSize.y - canvasSize.y * 0.5f};
}

}  // namespace engine
