#pragma once
// A UI event with two kinds of listeners: those bound by the template that built the control
// (persistent: they survive RemoveAllListeners and can be counted) and those added by code at run time.

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener fn) { return Add(runtime_, std::move(fn)); }            // a code listener; returns its id
  void RemoveListener(int id) { Remove(runtime_, id); }                             // by the id AddListener gave
  void RemoveAllListeners() { runtime_.clear(); }                                   // code listeners only
  int AddPersistentListener(Listener fn) { return Add(persistent_, std::move(fn)); }  // bound by the template
  void RemovePersistentListener(int id) { Remove(persistent_, id); }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }  // template bindings
  int listenerCount() const { return static_cast<int>(runtime_.size()); }           // code listeners

  // Persistent listeners first, then code ones; a listener may add or remove listeners while it runs.
  void Invoke(Args... args) {
    if (persistent_.empty() && runtime_.empty()) return;
    auto p = persistent_;
    auto r = runtime_;
    for (auto& e : p) e.fn(args...);
    for (auto& e : r) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  int Add(std::vector<Entry>& list, Listener fn) {
    list.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  static void Remove(std::vector<Entry>& list, int id) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->id == id) {
        list.erase(it);
        return;
      }
  }
  std::vector<Entry> persistent_, runtime_;
  int nextId_ = 1;
};

}  // namespace engine
