#pragma once
// Finding the few live components of one class without walking every object of the loaded scenes: the
// engine files each component under its class as it is attached and drops it as it is destroyed, so a
// search touches only the components of the classes that match. Same results, in the same order, as
// FindObjectsOfType / FindObjectOfType: for lookups made every frame.
//
//   for (Popup* popup : engine::FindLiveObjectsOfType<Popup>()) ...

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
struct ClassFile;
// What a search for one class knows of the filed classes: which pass, which were empty when seen. Kept by
// the search itself, one per class searched for, so a search looks nothing up by type.
struct ClassQuery {
  explicit ClassQuery(bool (*test)(const Component*)) : is(test) {}
  bool (*is)(const Component*);               // does a component of a filed class pass
  size_t filesSeen = 0;                       // files classified so far, in creation order
  std::vector<const ClassFile*> match;        // files of classes that pass
  std::vector<size_t> undecided;              // files that were empty when seen: no member to test yet
  uint64_t undecidedCheckedAt = 0;            // how many files had gained a first member at the last look
};
// The live components whose class passes the query (decided once per class), in scene search order.
std::vector<Component*> LiveComponentsOfClass(ClassQuery& query, bool includeInactive);
void UnfileComponent(const Component* c);  // a component going away
}  // namespace detail

template <class T>
std::vector<T*> FindLiveObjectsOfType(bool includeInactive = false) {
  static_assert(!std::is_base_of_v<Transform, T>, "transforms are not filed by class");
  // Never destroyed, like the files: a search may still come during static destruction.
  static detail::ClassQuery& query =
      *new detail::ClassQuery([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  const std::vector<Component*> found = detail::LiveComponentsOfClass(query, includeInactive);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

template <class T>
T* FindLiveObjectOfType(bool includeInactive = false) {
  const std::vector<T*> found = FindLiveObjectsOfType<T>(includeInactive);
  return found.empty() ? nullptr : found.front();
}

}  // namespace engine
