/*
 * Maps points between world, camera, screen and canvas space. The camera conversions share one
 * focal scale, so projecting and unprojecting undo each other for points in front of the camera.
 * ScreenPointToRay builds on the unprojection, and its ray can be passed to RayPlane.
 */
#include "engine/render/Projection.h"

#include <cmath>

namespace engine {

namespace {

// A viewport 1080 high at 60 degrees gives 540 / tan(30°), about 935 pixels.
float FocalScale(const PerspectiveCamera& c) {  // pixels per unit of (y / z)
  return c.viewport.y * 0.5f / std::tan(c.fieldOfView * Mathf::Deg2Rad * 0.5f);
}

}  // namespace

Vector3 PerspectiveCamera::WorldToCamera(Vector3 world) const { return rotation.Inverse() * (world - position); }

Vector3 PerspectiveCamera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToCamera(world);
  // Keeps the division finite near the camera plane; the returned depth is still the unclamped
  // v.z.
  float z = std::fabs(v.z) > 1e-7f ? v.z : 1e-7f;
  float f = FocalScale(*this);
  return {viewport.x * 0.5f + v.x / z * f, viewport.y * 0.5f + v.y / z * f, v.z};
}

Vector3 PerspectiveCamera::ScreenToWorldPoint(Vector3 screen) const {
  float f = FocalScale(*this);
  Vector3 local{(screen.x - viewport.x * 0.5f) / f * screen.z, (screen.y - viewport.y * 0.5f) / f * screen.z,
                screen.z};
  return position + rotation * local;
}

float PerspectiveCamera::Depth(Vector3 world) const { return WorldToCamera(world).z; }

float PerspectiveCamera::PixelsPerUnitAt(float depth) const {
  return depth > 1e-7f ? FocalScale(*this) / depth : 0.0f;
}

Ray ScreenPointToRay(const PerspectiveCamera& camera, Vector2 screen) {
  Vector3 nearPoint = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClip});
  // A second point on the same pixel, one unit deeper, fixes the direction.
  Vector3 farPoint = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClip + 1});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

bool RayPlane(const Ray& ray, Vector3 planePoint, Vector3 planeNormal, Vector3& hit) {
  float d = Vector3::Dot(ray.direction, planeNormal);
  if (std::fabs(d) < 1e-7f) return false;
  // Distance along the ray, because its direction has unit length.
  float t = Vector3::Dot(planePoint - ray.origin, planeNormal) / d;
  if (t < 0) return false;
  hit = ray.GetPoint(t);
  return true;
}

float CanvasScaler::ScaleFactor(Vector2 screen) const {
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // With a match of 0.5, a screen of twice the reference width and equal height has logs 1 and 0,
  // so the scale is 2^0.5, about 1.41.
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight));
}

Vector2 CanvasScaler::ScreenToCanvas(Vector2 p, Vector2 screen) const {
  return (p - screen * 0.5f) / ScaleFactor(screen);
}

Vector2 CanvasScaler::CanvasToScreen(Vector2 p, Vector2 screen) const {
  return p * ScaleFactor(screen) + screen * 0.5f;
}

}  // namespace engine
