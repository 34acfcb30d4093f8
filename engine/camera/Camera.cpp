// Sections: registries, Camera, VirtualCamera, CameraBrain
#include "engine/camera/Camera.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// ---- registries: weak references in creation order; entries of ended runtimes read as null.
namespace {
std::vector<Ref<Camera>>& cameras() {
  static std::vector<Ref<Camera>> all;
  return all;
}
std::vector<Ref<VirtualCamera>>& virtualCameras() {
  static std::vector<Ref<VirtualCamera>> all;
  return all;
}
// One counter serves both enabling and priority changes, so no two stamps are equal and the larger
// one is the more recent.
uint64_t nextStamp = 1;
template <class T>
void Prune(std::vector<Ref<T>>& v) {
  // erase_if keeps the survivors in order, which Camera::main relies on to pick the earliest
  // camera.
  std::erase_if(v, [](const Ref<T>& r) { return !r; });
}
}  // namespace

// ---- Camera
void Camera::Awake() { cameras().emplace_back(this); }

Camera* Camera::main() {
  Prune(cameras());
  for (auto& r : cameras())
    if (Camera* c = r.get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

PerspectiveCamera Camera::perspective() const {
  PerspectiveCamera p;
  p.position = transform().position();
  p.rotation = transform().rotation();
  p.fieldOfView = fieldOfView;
  p.nearClip = nearClipPlane;
  p.farClip = farClipPlane;
  p.viewport = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
  return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return perspective().WorldToScreenPoint(world); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return perspective().ScreenToWorldPoint(screen); }

// Built from the same lens fields as perspective(); a change to one must be matched in the other,
// or drawing and point projection disagree.
Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}
// The view matrix is the inverse of the camera's pose. Scale is fixed at one so a scaled object
// does not stretch the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::TRS(transform().position(), transform().rotation(), {1, 1, 1}).InverseAffine();
}

// ---- VirtualCamera
void VirtualCamera::OnEnable() {
  stamp_ = nextStamp++;
  Prune(virtualCameras());
  // A camera enabled again still has its entry from before; only its stamp changes.
  for (auto& r : virtualCameras())
    if (r.get() == this) return;
  virtualCameras().emplace_back(this);
}

void VirtualCamera::SetPriority(int p) {
  priority_ = p;
  stamp_ = nextStamp++;
}

void VirtualCamera::UpdatePose(Vector3& position, Quaternion& rotation) {
  Transform& self = transform();
  rotation = self.rotation();
  Transform* target = follow.get();
  auto* framing = GetComponent<FramingTransposer>();
  if (target && framing) {
    // Only the position is driven; the rotation stays as set on this object. With forward along
    // +z, no rotation, a target at the origin, offset (0, 1, 0) and distance 10, the camera lands
    // at (0, 1, -10).
    position = target->position() + framing->trackedObjectOffset - rotation * Vector3::forward() * framing->cameraDistance;
    self.SetPosition(position);
  } else if (target) {
    // Without a framing component the camera sits exactly on its target.
    position = target->position();
    self.SetPosition(position);
  } else {
    position = self.position();
  }
}

// ---- CameraBrain
VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
  Prune(virtualCameras());
  VirtualCamera* best = nullptr;
  for (auto& r : virtualCameras()) {
    VirtualCamera* v = r.get();
    if (!v || !v->isActiveAndEnabled()) continue;
    // Priorities 10, 10 and 5 with stamps 3, 5 and 9 select the second: the stamp counts only
    // between equal priorities.
    if (!best || v->priority() > best->priority() ||
        (v->priority() == best->priority() && v->activationStamp() > best->activationStamp()))
      best = v;
  }
  return best;
}

void CameraBrain::Apply() {
  VirtualCamera* v = ActiveVirtualCamera();
  // With no live virtual camera the transform keeps its last pose.
  if (!v) return;
  Vector3 p;
  Quaternion q;
  v->UpdatePose(p, q);
  transform().SetPosition(p);
  transform().SetRotation(q);
}

void CameraBrain::OnEnable() {
  // The hook holds a weak reference, so a call after the brain is gone does nothing.
  Ref<CameraBrain> self(this);
  // After the tweens (order 0) so the camera frames where the target ends the frame.
  hook_ = Runtime::current()->AddHook(Phase::AfterLateUpdate, [self] {
    if (CameraBrain* b = self.get()) b->Apply();
  }, 100);
}

void CameraBrain::OnDisable() {
  // The runtime may already have ended; then there is no hook list to remove from.
  if (hook_ && Runtime::current()) Runtime::current()->RemoveHook(hook_);
  hook_ = 0;
}

}  // namespace engine
