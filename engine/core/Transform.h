#pragma once
// Position, rotation and scale of a GameObject in three dimensions, and its place in the hierarchy
// (parent, ordered children). World values are cached and recomputed only after a change above them.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
 public:
  // ---- hierarchy
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);  // null makes it a root of its scene
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;                     // null when out of range
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view path) const;             // "a/b" among descendants by name
  Transform* root();
  bool IsChildOf(const Transform* other) const;              // self counts
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // ---- local values
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // ---- world values
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void Translate(Vector3 delta) { SetPosition(position() + delta); }  // in world space
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Matrix4x4 localToWorldMatrix() const;

  // Bumped on any change of parents, sibling order or activation anywhere: layout caches compare it.
  static uint64_t hierarchyVersion();
  uint64_t changeVersion() const { return changeVersion_; }  // bumped when this transform or a parent moves
  static uint64_t anyChangeVersion();  // bumped when any transform moves: caches of many transforms compare it

 protected:
  virtual void OnTransformChanged() {}  // position, rotation or scale here or above changed
  virtual void OnHierarchyChanged() {}  // parent or children changed
  virtual void OnActiveSelfChanged() {}  // the object was activated or deactivated itself

 private:
  friend class GameObject;
  void MarkDirty();
  void UpdateWorld() const;
  static void BumpHierarchy();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  mutable bool dirty_ = true;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1, 1, 1};
  uint64_t changeVersion_ = 0;
};

}  // namespace engine
