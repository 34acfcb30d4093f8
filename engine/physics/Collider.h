#pragma once
// Sphere and box colliders of the field. They take part in trigger contacts (a pair where at least one
// is a trigger, checked each fixed step) and in overlap queries. No rigid bodies: objects are moved by
// their transforms and tweens. A box is axis-aligned in world space (its object's rotation is ignored);
// sizes follow the object's world scale (a sphere takes the largest axis).
//
// Disabling, deactivating or destroying a collider inside a trigger ends the contact silently: no
// OnTriggerExit is delivered. Enabled again while still overlapping, it delivers OnTriggerEnter again.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  ~Collider() override;
  bool isTrigger = false;       // contacts with triggers deliver OnTriggerEnter / OnTriggerExit
  Vector3 center() const { return center_; }  // local offset of the shape
  void SetCenter(Vector3 c);

  uint32_t order() const { return order_; }  // creation order: queries and contacts come in this order
  virtual bool IsSphere() const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ShapeChanged();  // the cached world shape is rebuilt at its next use

 private:
  friend class PhysicsWorld;
  std::weak_ptr<PhysicsWorld> world_;
  Vector3 center_{};
  uint32_t order_ = 0;
  int slot_ = -1;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float r = 0.5f) : radius_(r) {}
  float radius() const { return radius_; }
  void SetRadius(float r);
  bool IsSphere() const override { return true; }

 private:
  float radius_;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vector3 s = {1, 1, 1}) : size_(s) {}
  Vector3 size() const { return size_; }  // full extents before scaling
  void SetSize(Vector3 s);
  bool IsSphere() const override { return false; }

 private:
  Vector3 size_;
};

}  // namespace engine
