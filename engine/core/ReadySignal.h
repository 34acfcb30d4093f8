#pragma once
// A readiness that routines wait for: its owner raises it once its state is ready and lowers it when that
// state goes away; it reads as lowered once its owner is destroyed (a scene change takes the owner along).
// A waiting routine reads it instead of looking the owner up each frame.
//
//   signal.Raise(this);                       // the owner, when ready
//   co_await engine::WaitForSignal{&signal};  // a waiter
//   co_await engine::WaitForSignals{&a, &b};  // a waiter on both at once
//
// A wait on a signal resumes in the very frame, and at the very place in the routine order, that a wait
// polling the owner's readiness each frame would: the scheduler checks it where it checks a predicate.

#include <array>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class ReadySignal {
 public:
  bool raised() const { return raised_ && (!owner_ || ObjectTable::Resolve(owner_)); }
  explicit operator bool() const { return raised(); }
  // Raised by `owner` (the newest raiser owns it); lowered only by the object that owns it, so an older
  // instance going away leaves a newer one's readiness standing.
  void Raise(const Object* owner) {
    raised_ = true;
    owner_ = owner ? owner->id() : ObjectId{};
  }
  void Lower(const Object* owner) {
    if (owner && owner_ && owner->id() != owner_) return;
    raised_ = false;
    owner_ = {};
  }

 private:
  bool raised_ = false;
  ObjectId owner_;
};

// Waits until the signal is raised; like a polled wait, the first check is the next frame. The wait holds
// only the signal's address, so it may be written inside the co_await expression.
struct WaitForSignal {
  const ReadySignal* signal = nullptr;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOnPredicate(h.promise(), h, WaitKind::Until, signal,
                       [](const void* s) { return static_cast<const ReadySignal*>(s)->raised(); });
  }
  void await_resume() const noexcept {}
};

// Waits until every signal is raised at once, checked as one condition: it resumes where a polled `a && b`
// would, not a frame later as two waits in a row do. The wait lives in the co_await expression (the
// scheduler reads the list from it), so write it there.
struct WaitForSignals {
  static constexpr std::size_t kMax = 4;
  std::array<const ReadySignal*, kMax> signals{};
  std::size_t count = 0;

  template <class... S>
    requires(sizeof...(S) <= kMax && (std::is_convertible_v<S, const ReadySignal*> && ...))
  WaitForSignals(S... list) : signals{list...}, count(sizeof...(S)) {}
  bool allRaised() const {
    for (std::size_t i = 0; i < count; ++i)
      if (!signals[i]->raised()) return false;
    return true;
  }
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOnPredicate(h.promise(), h, WaitKind::Until, this,
                       [](const void* w) { return static_cast<const WaitForSignals*>(w)->allRaised(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
