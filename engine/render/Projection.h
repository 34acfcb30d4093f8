#pragma once
// The field's perspective camera and the screen/canvas conversions.
//
// Screen points are pixels with the origin at the lower-left corner of the viewport and y up (a point at
// the bottom-left screen corner is (0, 0)); z of a screen point is the depth in world units along the
// camera's forward axis. The camera looks along its local +z with +y up (LookRotation convention).
//
// Sections: PerspectiveCamera, rays and planes, CanvasScaler

#include "engine/core/Math.h"

namespace engine {

// ---- PerspectiveCamera

struct PerspectiveCamera {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float fieldOfView = 60;    // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Vector2 viewport{1920, 1080};  // pixels

  Vector3 forward() const { return rotation * Vector3::forward(); }
  Vector3 WorldToCamera(Vector3 world) const;       // camera-local: +x right, +y up, +z forward
  Vector3 WorldToScreenPoint(Vector3 world) const;  // pixels, y up; z = depth (negative behind the camera)
  Vector3 ScreenToWorldPoint(Vector3 screen) const; // inverse: screen x, y and a depth z
  float Depth(Vector3 world) const;                 // along forward; billboards draw far to near
  float PixelsPerUnitAt(float depth) const;         // screen size of one world unit at a depth
};

// ---- rays and planes

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

Ray ScreenPointToRay(const PerspectiveCamera& camera, Vector2 screen);  // from the near plane, through the point
// Where the ray meets the plane; false when parallel or behind the origin.
bool RayPlane(const Ray& ray, Vector3 planePoint, Vector3 planeNormal, Vector3& hit);

// ---- CanvasScaler

// Scales a canvas designed at a reference resolution to the screen (landscape: 1920x1080), blending between
// matching the width (0) and matching the height (1) in log space.
struct CanvasScaler {
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;

  float ScaleFactor(Vector2 screen) const;                        // screen pixels per canvas unit
  Vector2 CanvasSize(Vector2 screen) const { return screen / ScaleFactor(screen); }
  // Canvas-local point (origin at the canvas centre, y up) of a screen point, and back.
  Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint, Vector2 screen) const;
};

}  // namespace engine
