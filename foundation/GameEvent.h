#pragma once
// A typed multicast event: listeners are called at once, in the order they subscribed, with the arguments
// of Invoke. The bus holds one per kind of game-wide happening; actors hold their own for themselves.
//
//   auto sub = bus.event_GoodsUpdateEvent.AddListener(this, &GoodsLabel::Refresh);   // a member function
//   bus.RedDot.AddListener(this, [this](RedDotType t, bool on) { Show(t, on); });      // any callable
//   bus.RedDot.Invoke(RedDotType::Pet, true);
//
// Rules:
// - A listener belongs to an owner (the subscribing component or object, held as a weak handle) or to no
//   one (nullptr: static code). Once its owner is destroyed the listener is never called again and its
//   callable (with whatever it captured) is dropped: a subscription ends on destruction, not on disable,
//   so pooled objects keep hearing while inactive.
// - A raise calls the listeners subscribed when it began. One added during a raise is first called by the
//   next raise; one removed during a raise is not called by it if it has not been reached yet.
// - A listener may raise events itself; they run nested, depth first, and the outer raise goes on after.
// - Subscribing twice subscribes twice (two calls per raise); a removal removes one subscription.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

// Names one subscription, for removing exactly it. Zero is no subscription.
struct EventSubscription {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventSubscription&) const = default;
};

namespace game_event_detail {
uint64_t NextSubscriptionId();  // unique across every event of the process
}

template <class... Args>
class GameEvent {
 public:
  using Listener = std::function<void(Args...)>;

  GameEvent() = default;
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;

  // Subscribes fn for as long as owner lives (owner may be null: until removed).
  EventSubscription AddListener(engine::Object* owner, Listener fn) { return Add(owner, std::move(fn), nullptr, 0); }

  // Subscribes owner's member function; RemoveListener(owner, method) removes it again.
  template <class T, class R, class... Params>
    requires std::is_base_of_v<engine::Object, T>
  EventSubscription AddListener(T* owner, R (T::*method)(Params...)) {
    return Add(owner, [owner, method](Args... args) { (owner->*method)(args...); }, &method, sizeof(method));
  }

  void RemoveListener(EventSubscription subscription);  // that subscription, if still subscribed
  void RemoveListener(engine::Object* owner);           // the owner's most recent subscription
  template <class T, class R, class... Params>
  void RemoveListener(T* owner, R (T::*method)(Params...)) {  // the most recent subscription of that method
    RemoveLast(owner, &method, sizeof(method));
  }
  void RemoveAllListeners();                            // every subscription

  void Invoke(const Args&... args);                     // calls every live listener, in subscription order
  int listenerCount() const;                            // live subscriptions (owners not destroyed)

 private:
  static constexpr size_t kKeySize = 16;  // a member-function pointer's bytes, to tell methods apart
  struct Entry {
    uint64_t id;
    engine::ObjectId owner;  // zero: no owner
    Listener fn;
    std::array<unsigned char, kKeySize> key{};
    uint8_t keySize = 0;
    bool removed = false;
    bool Alive() const { return !removed && (!owner || engine::ObjectTable::Resolve(owner) != nullptr); }
  };

  EventSubscription Add(engine::Object* owner, Listener fn, const void* key, size_t keySize);
  void RemoveLast(engine::Object* owner, const void* key, size_t keySize);
  void Drop(Entry& e);  // ends one subscription; erased now or after the outermost raise
  void Sweep();         // erases ended subscriptions

  std::deque<Entry> entries_;  // a deque: appending during a raise moves no listener being called
  int depth_ = 0;              // raises running now (nested ones included)
  bool dirty_ = false;         // an entry ended during a raise
  size_t sweepAt_ = 16;        // size at which an add sweeps subscriptions of destroyed owners
};

// ---- template bodies

template <class... Args>
EventSubscription GameEvent<Args...>::Add(engine::Object* owner, Listener fn, const void* key, size_t keySize) {
  if (depth_ == 0 && entries_.size() >= sweepAt_) {
    for (Entry& e : entries_)
      if (!e.Alive()) Drop(e);
    Sweep();
    sweepAt_ = std::max<size_t>(16, entries_.size() * 2);
  }
  Entry e{game_event_detail::NextSubscriptionId(), owner ? owner->id() : engine::ObjectId{}, std::move(fn)};
  if (key && keySize <= kKeySize) {
    std::memcpy(e.key.data(), key, keySize);
    e.keySize = static_cast<uint8_t>(keySize);
  }
  entries_.push_back(std::move(e));
  return {entries_.back().id};
}

template <class... Args>
void GameEvent<Args...>::Drop(Entry& e) {
  e.removed = true;
  if (depth_ > 0) {
    dirty_ = true;  // the callable may be running right now: it is released after the outermost raise
  } else {
    e.fn = nullptr;
    dirty_ = true;
  }
}

template <class... Args>
void GameEvent<Args...>::Sweep() {
  if (!dirty_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  dirty_ = false;
}

template <class... Args>
void GameEvent<Args...>::RemoveListener(EventSubscription subscription) {
  if (!subscription) return;
  for (Entry& e : entries_)
    if (e.id == subscription.id && !e.removed) {
      Drop(e);
      break;
    }
  if (depth_ == 0) Sweep();
}

template <class... Args>
void GameEvent<Args...>::RemoveListener(engine::Object* owner) {
  RemoveLast(owner, nullptr, 0);
}

template <class... Args>
void GameEvent<Args...>::RemoveLast(engine::Object* owner, const void* key, size_t keySize) {
  const engine::ObjectId id = owner ? owner->id() : engine::ObjectId{};
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    Entry& e = *it;
    if (e.removed || !(e.owner == id)) continue;
    if (key && (e.keySize != keySize || std::memcmp(e.key.data(), key, keySize) != 0)) continue;
    Drop(e);
    break;
  }
  if (depth_ == 0) Sweep();
}

template <class... Args>
void GameEvent<Args...>::RemoveAllListeners() {
  for (Entry& e : entries_)
    if (!e.removed) Drop(e);
  if (depth_ == 0) Sweep();
}

template <class... Args>
void GameEvent<Args...>::Invoke(const Args&... args) {
  struct Depth {
    GameEvent* self;
    explicit Depth(GameEvent* s) : self(s) { ++self->depth_; }
    ~Depth() {
      if (--self->depth_ == 0) self->Sweep();
    }
  } guard(this);
  const size_t count = entries_.size();  // later additions wait for the next raise
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.removed) continue;
    if (e.owner && engine::ObjectTable::Resolve(e.owner) == nullptr) {
      Drop(e);  // its owner is gone: never call it again
      continue;
    }
    e.fn(args...);
  }
}

template <class... Args>
int GameEvent<Args...>::listenerCount() const {
  int n = 0;
  for (const Entry& e : entries_)
    if (e.Alive()) ++n;
  return n;
}
