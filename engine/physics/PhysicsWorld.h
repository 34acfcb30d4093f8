#pragma once
// The colliders of one runtime and the trigger contacts between them, stepped in the fixed step.
// Internal to the physics files; the game uses Collider and Physics.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

class PhysicsWorld {
 public:
  static std::shared_ptr<PhysicsWorld> Get();  // the current runtime's world, made on first use

  void Add(Collider* c);
  void Remove(Collider* c);
  void SetLive(Collider* c, bool live);
  void Invalidate(Collider* c);
  void Step();  // trigger enter / exit

  // Shapes matching the query, in creation order.
  template <class Test>
  int Query(int layerMask, Test test, Collider** out, int capacity);
  int count() const { return static_cast<int>(entries_.size()); }

  struct Entry {
    Collider* c;
    Transform* t;
    GameObject* go;
    uint64_t version;  // transform change version the cached shape was made at
    Vector3 lo, hi;    // world bounds
    Vector3 centre;
    float radius;      // spheres
    bool sphere, live, trigger;
    uint32_t order;
  };
  void Refresh(Entry& e);
  void RefreshMoved();  // every live shape whose transform moved since it was cached
  std::vector<Entry>& entries() { return entries_; }
  const std::vector<uint32_t>& live();  // indices of the live entries, in creation order

 private:
  std::vector<Entry> entries_;  // creation order
  // Pools keep many colliders disabled; steps and queries go over the live ones alone. Rebuilt after a
  // collider comes, goes or changes liveness.
  std::vector<uint32_t> live_;
  bool liveStale_ = true;
  uint32_t nextOrder_ = 1;
  uint64_t refreshedAt_ = 0;  // Transform::anyChangeVersion() when every shape was last brought up to date
  std::vector<std::pair<ObjectId, ObjectId>> contacts_;  // sorted, earlier-created collider first
  std::vector<uint32_t> sweep_;                          // the step's live shapes by their lowest x
  std::vector<std::pair<uint32_t, uint32_t>> touching_;  // the step's overlapping pairs, as entry indices
};

bool Overlaps(const PhysicsWorld::Entry& a, const PhysicsWorld::Entry& b);

template <class Test>
int PhysicsWorld::Query(int layerMask, Test test, Collider** out, int capacity) {
  RefreshMoved();
  int n = 0;
  for (uint32_t i : live()) {
    Entry& e = entries_[i];
    // Geometry first: the layer lives on the object, read only for the few that hit.
    if (test(e) && (layerMask & (1 << (e.go->layer() & 31)))) {
      if (n >= capacity) break;
      out[n++] = e.c;
    }
  }
  return n;
}

}  // namespace engine
