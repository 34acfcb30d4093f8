#include "engine/core/Object.h"

namespace engine {
namespace {
using ObjectTable::Slot;
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: an id of zero is null
  std::vector<uint32_t> free;
  size_t live = 0;
};
// Never destroyed: objects held by other statics may still go away, and handles be read, after it would be.
Table& table() {
  static Table& t = []() -> Table& {
    auto* made = new Table;
    ObjectTable::slots = &made->slots;
    return *made;
  }();
  return t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

namespace ObjectTable {
size_t LiveCount() { return table().live; }
}  // namespace ObjectTable

}  // namespace engine
