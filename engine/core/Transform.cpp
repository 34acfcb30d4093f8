/*
 * Keeps the parent and child links of objects and turns local position, rotation and scale into
 * cached world values. A setter writes local values and marks the whole subtree dirty; a world
 * getter then recomputes on demand, ancestors first. World setters convert into the parent's space
 * and go through the local setters, so they take the same path. Two global counters let caches
 * notice hierarchy changes and moves without visiting each transform.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
uint64_t hierarchyCounter = 1;
uint64_t moveCounter = 1;
}

uint64_t Transform::hierarchyVersion() { return hierarchyCounter; }
uint64_t Transform::anyChangeVersion() { return moveCounter; }
void Transform::BumpHierarchy() { ++hierarchyCounter; }

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Each path segment picks the first direct child of that name, and the search never backtracks:
// with two children "a" of which only the second has "b", "a/b" gives null. An empty path gives
// null too, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  Scene* s = gameObject()->scene();
  return s ? s->IndexOf(gameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (list) {
    auto it = std::find(list->begin(), list->end(), this);
    list->erase(it);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // Clamping to the shortened list makes any larger index mean last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
  } else if (Scene* s = gameObject()->scene()) {
    s->RemoveRoot(gameObject());
    s->AddRoot(gameObject(), index);
  }
  BumpHierarchy();
  OnHierarchyChanged();
  if (parent_) parent_->OnHierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop has to walk a copy.
  std::vector<Transform*> copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts the transform itself, so this also rejects parenting to itself. A cycle would
  // make root() and the dirty marking run without end.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + gameObject()->name() + "' cannot become a child of its own descendant");
    return;
  }
  // World values must be read while the old parent is still linked; after the switch they would be
  // computed from the new one.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject* go = gameObject();
  Transform* oldParent = parent_;
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (go->scene()) {
    go->scene()->RemoveRoot(go);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    go->scene_ = parent->gameObject()->scene();
  } else {
    // A root needs a scene to be listed in. An object that has none joins the runtime's build
    // target, so a runtime must exist in that case.
    Scene* s = go->scene() ? go->scene() : Runtime::current()->buildTarget();
    go->scene_ = s;
    s->AddRoot(go);
  }
  // Children follow into the new scene.
  std::vector<Transform*> stack(children_.begin(), children_.end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = go->scene_;
    stack.insert(stack.end(), t->children_.begin(), t->children_.end());
  }
  if (worldPositionStays) {
    if (parent) {
      Quaternion pr = parent->rotation();
      Vector3 ps = parent->lossyScale();
      // Local values are solved so that the world pose comes out as before: world scale 6 under a
      // parent scale of 2 gives local 3. An axis where the parent's scale is 0 cannot be solved
      // and takes the world scale as it is. Without worldPositionStays the local values stay and
      // the object moves with its new parent.
      localRotation_ = pr.Inverse() * wr;
      localPosition_ = parent->InverseTransformPoint(wp);
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  BumpHierarchy();
  // The new parent may be inactive, so the effective state is worked out again for the object and
  // passed down. The hooks run after this, when links, scene and activity are all settled.
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
  go->PropagateActive(parentActive && go->activeSelf());
  OnHierarchyChanged();
  if (oldParent) oldParent->OnHierarchyChanged();
  if (parent) parent->OnHierarchyChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

// There is no early exit for a transform that is already dirty: every call must raise the versions
// and run the hook for the whole subtree, even if no world value was read in between.
void Transform::MarkDirty() {
  ++changeVersion_;
  ++moveCounter;
  dirty_ = true;
  OnTransformChanged();
  for (Transform* c : children_) c->MarkDirty();
}

// Stopping at a clean transform is enough because marking reaches all descendants, so a clean one
// has no stale ancestor. Example: parent at x 1 with scale 2 and no rotation, child at local x 3,
// gives world x 1 + 2 * 3 = 7.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    parent_->UpdateWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  // A target closer than about a millionth of a unit gives no usable direction, so the rotation is
  // kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. World x 7 under a position
// of 1 and a scale of 2 returns (7 - 1) / 2 = 3. An axis with scale 0 yields 0 instead of dividing
// by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  UpdateWorld();
  Vector3 v = worldRotation_.Inverse() * (world - worldPosition_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, worldScale_.x), div(v.y, worldScale_.y), div(v.z, worldScale_.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  UpdateWorld();
  return Matrix4x4::TRS(worldPosition_, worldRotation_, worldScale_);
}

}  // namespace engine
