#pragma once
// Weak handles to engine objects. Every GameObject and Component gets a slot in one table; a handle is
// (slot, generation), so a handle to a destroyed object reads as null and never dangles.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // slot in the table; 0 is never used
  uint32_t generation = 0;  // bumped when the slot is freed
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }  // stable until destruction

 private:
  ObjectId id_;
};

// The one table of live objects.
namespace ObjectTable {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The table's slots, set when the first object is made (slot 0 stays empty: an id of zero is null). Read
// here so that a handle's dereference, the commonest call in a frame, is inlined.
inline const std::vector<Slot>* slots = nullptr;
inline Object* Resolve(ObjectId id) {  // null when the object is gone
  if (!id || !slots || id.index >= slots->size()) return nullptr;
  const Slot& s = (*slots)[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}
size_t LiveCount();  // objects alive now (for tests and benchmarks)
}  // namespace ObjectTable

// A weak reference: cheap to copy, compares by identity, null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const { return static_cast<T*>(ObjectTable::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
