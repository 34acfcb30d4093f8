#pragma once
// Finding the few live components of one class without walking every object of the loaded scenes: the
// engine files each component under its class as it is attached and drops it as it is destroyed, so a
// search touches only the components of the classes that match. Same results, in the same order, as
// FindObjectsOfType / FindObjectOfType: for lookups made every frame.
//
//   for (Popup* popup : engine::FindLiveObjectsOfType<Popup>()) ...

#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// The live components whose class passes `is` (decided once per class), in scene search order.
std::vector<Component*> LiveComponentsOfClass(const std::type_info& query, bool (*is)(const Component*),
                                              bool includeInactive);
void UnfileComponent(const Component* c);  // a component going away
}  // namespace detail

template <class T>
std::vector<T*> FindLiveObjectsOfType(bool includeInactive = false) {
  static_assert(!std::is_base_of_v<Transform, T>, "transforms are not filed by class");
  const std::vector<Component*> found = detail::LiveComponentsOfClass(
      typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, includeInactive);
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
