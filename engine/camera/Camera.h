#pragma once
// The perspective camera of the field, and the virtual-camera rig that places it: virtual cameras with
// priorities (the highest live one wins; ties go to the most recently enabled or re-prioritised), each
// optionally following a target through its framing component. The brain on the main camera copies
// the winner's pose every frame after the tweens have run, with a cut (no blending).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Projection.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;          // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  int pixelWidth = 1920, pixelHeight = 1080;  // the screen it draws to

  static Camera* main();           // the first live camera tagged "MainCamera", in creation order
  float aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }
  PerspectiveCamera perspective() const;           // this camera's pose and lens, for drawing and projection
  Vector3 WorldToScreenPoint(Vector3 world) const;  // pixels from the bottom left; z = depth in front
  Vector3 ScreenToWorldPoint(Vector3 screen) const; // z = depth in front of the camera
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  void Awake() override;
};

// A pose the rig may give the camera. The framing offset and distance are used while it follows.
class VirtualCamera : public Component {
 public:
  int priority() const { return priority_; }
  void SetPriority(int p);                // a change counts as activation for ties
  Ref<Transform> follow;                  // target to frame, or none: the camera's own transform

  void OnEnable() override;
  // Writes the framed pose into this object's transform (when following) and returns it.
  void UpdatePose(Vector3& position, Quaternion& rotation);
  uint64_t activationStamp() const { return stamp_; }

 private:
  int priority_ = 10;
  uint64_t stamp_ = 0;
};

// The body of a following virtual camera: camera = target + tracked offset - forward × distance.
class FramingTransposer : public Component {
 public:
  Vector3 trackedObjectOffset{};   // world-space offset of the framed point from the target
  float cameraDistance = 10;       // along the camera's backward axis
};

// On the main camera: applies the winning virtual camera each frame.
class CameraBrain : public Component {
 public:
  VirtualCamera* ActiveVirtualCamera() const;  // the current winner, or none
  void OnEnable() override;
  void OnDisable() override;
  void Apply();                                // place the camera now (the frame hook calls it)

 private:
  int hook_ = 0;
};

}  // namespace engine
