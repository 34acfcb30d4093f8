#pragma once
// Routines: C++20 coroutines resumed across frames by the frame loop.
//
//   Routine IeLoad() { co_await WaitForSeconds(0.5f); co_await IeStep(); }   // started by a Component
//   Task<int> IeCount() { co_await WaitForNextFrame{}; co_return 3; }         // awaited for its value
//
// A started routine runs to its first wait inside the start call. Nested routines transfer control
// through the scheduler's resume loop (no stack growth) and the caller resumes in the frame its callee ends. Every root frame
// has one owner (a component); stopping the routine or losing the owner destroys the whole chain.
// Waits are plain values holding no per-use state, so cached waits can be shared and allocate nothing.
//
// Sections: handles, Task, waits, scheduler

#include <coroutine>
#include <deque>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/AsyncOperation.h"

namespace engine {

class Component;
struct RoutineState;

// ---- handles

// A started routine; stale handles (routine ended or stopped) are detected, never followed.
struct Coroutine {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const Coroutine&) const = default;
  bool IsRunning() const;  // started and not yet ended or stopped
};

enum class WaitKind : uint8_t {
  None,          // runnable
  NextFrame,     // the routine phase of a later frame
  ScaledTime,    // game time reaches `until`
  UnscaledTime,  // unscaled time reaches `until`
  Until,         // predicate true (checked once a frame)
  While,         // predicate false
  FixedStep,     // after the next fixed step
  EndOfFrame,    // at the end of the frame
  Operation,     // async operation done
  Routine,       // another started routine ended
};

struct PromiseBase {
  RoutineState* state = nullptr;          // the root's scheduler slot, shared by the whole chain
  std::coroutine_handle<> continuation;   // the awaiting routine, when nested
  std::exception_ptr exception;

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

// Called by waits from await_suspend: records what the routine waits for.
void SuspendOn(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, double until = 0);
void SuspendOnPredicate(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, const void* self,
                        bool (*check)(const void*));
void SuspendOnOperation(PromiseBase& promise, std::coroutine_handle<> h, std::shared_ptr<AsyncOperation> op);
void SuspendOnRoutine(PromiseBase& promise, std::coroutine_handle<> h, Coroutine other);
// Ends a frame of the chain: hands control to the awaiting routine, or tells the scheduler the root ended.
std::coroutine_handle<> FinishFrame(PromiseBase& promise) noexcept;

// ---- Task

template <class T>
class Task;

namespace detail {
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    return FinishFrame(h.promise());
  }
  void await_resume() const noexcept {}
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  detail::FinalAwaiter final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};
template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  detail::FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
};
}  // namespace detail

// A routine's frame; owns it until started (then the scheduler owns it) or until awaited (then the
// awaiting frame owns it). Parameters are copied into the frame: pass them by value.
template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  explicit operator bool() const { return bool(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }  // hands the frame to the scheduler

  // Awaiting a task runs it nested: the caller resumes when it ends, with its value.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  // The scheduler's resume loop runs the callee next (a trampoline: chains never grow the stack).
  template <class P>
  void await_suspend(std::coroutine_handle<P> caller) noexcept {
    handle_.promise().state = caller.promise().state;
    handle_.promise().continuation = caller;
    SuspendOn(handle_.promise(), handle_, WaitKind::None);
  }
  T await_resume() {
    if (!handle_) {
      if constexpr (!std::is_void_v<T>) return T{};
      else return;
    }
    if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

using Routine = Task<void>;

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// ---- waits

double ScaledNow();    // game time the waits compare against
double UnscaledNow();  // unscaled time

// Game seconds; 0 still waits one frame. Time scale 0 freezes it.
struct WaitForSeconds {
  float seconds = 0;
  constexpr explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOn(h.promise(), h, WaitKind::ScaledTime, ScaledNow() + seconds);
  }
  void await_resume() const noexcept {}
};

// Unscaled seconds: runs on while the game is paused by time scale 0.
struct WaitForSecondsRealtime {
  float seconds = 0;
  constexpr explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOn(h.promise(), h, WaitKind::UnscaledTime, UnscaledNow() + seconds);
  }
  void await_resume() const noexcept {}
};

template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOn(h.promise(), h, K);
  }
  void await_resume() const noexcept {}
};
using WaitForNextFrame = SimpleWait<WaitKind::NextFrame>;     // one frame
using WaitForFixedUpdate = SimpleWait<WaitKind::FixedStep>;   // the next fixed step
using WaitForEndOfFrame = SimpleWait<WaitKind::EndOfFrame>;   // the end of this frame

// Waits until (or while) a predicate holds, checked once a frame; the first check is the next frame.
template <WaitKind K, class F>
struct PredicateWait {
  F predicate;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOnPredicate(h.promise(), h, K, this,
                       [](const void* self) -> bool { return static_cast<const PredicateWait*>(self)->predicate(); });
  }
  void await_resume() const noexcept {}
};
template <class F>
auto WaitUntil(F f) {
  return PredicateWait<WaitKind::Until, F>{std::move(f)};
}
template <class F>
auto WaitWhile(F f) {
  return PredicateWait<WaitKind::While, F>{std::move(f)};
}

// Waits for an async operation (scene load, asset load, HTTP request) to finish.
template <class Op>
struct OperationWait {
  std::shared_ptr<Op> op;
  bool await_ready() const noexcept { return !op; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOnOperation(h.promise(), h, op);
  }
  std::shared_ptr<Op> await_resume() const noexcept { return op; }
};
template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op>
OperationWait<Op> operator co_await(std::shared_ptr<Op> op) {
  return {std::move(op)};
}

// Waits for a routine started elsewhere to end.
struct RoutineWait {
  Coroutine other;
  bool await_ready() const noexcept { return !other.IsRunning(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    SuspendOnRoutine(h.promise(), h, other);
  }
  void await_resume() const noexcept {}
};
inline RoutineWait operator co_await(Coroutine c) { return {c}; }

// ---- scheduler

// The slot of one started routine.
struct RoutineState {
  uint32_t index = 0;
  uint32_t generation = 1;
  bool inUse = false;
  bool running = false;         // inside resume right now
  bool stopRequested = false;   // stop asked while running: destroyed when it next suspends
  bool finished = false;
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;  // innermost frame to resume
  Component* owner = nullptr;
  std::string name;
  WaitKind wait = WaitKind::None;
  uint64_t suspendFrame = 0;
  double until = 0;
  const void* predicateSelf = nullptr;
  bool (*predicate)(const void*) = nullptr;
  std::shared_ptr<AsyncOperation> operation;
  Coroutine other;
};

// Runs every started routine; one per runtime.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait now; the scheduler owns its frame from here on.
  template <class T>
  Coroutine Start(Component* owner, Task<T> task, std::string name = {}) {
    auto h = task.Release();
    if (!h) return {};
    RoutineState& s = Allocate(owner, std::move(name));
    h.promise().state = &s;
    s.root = h;
    s.current = h;
    return Launch(s);
  }
  void Stop(Coroutine c);                  // safe from inside the routine itself
  void StopByName(Component* owner, std::string_view name);
  void StopAll(Component* owner);
  bool IsRunning(Coroutine c) const;

  void BeginFrame(uint64_t frame) { frame_ = frame; }
  void ResumeFrameWaits();                 // next frame, timed, predicates, operations, routines
  void ResumeFixedStepWaits();
  void ResumeEndOfFrameWaits();
  size_t RunningCount() const { return live_; }

  static RoutineScheduler* Current();      // the scheduler of the current runtime
  static void MakeCurrent(RoutineScheduler* s);

 private:
  RoutineState& Allocate(Component* owner, std::string name);
  Coroutine Launch(RoutineState& s);
  void Resume(RoutineState& s);
  void Free(uint32_t index);
  template <class Match>
  void ResumeWhere(Match match);
  void Compact();

  std::deque<RoutineState> slots_;         // stable addresses: promises point at their slot; 0 unused
  std::vector<uint32_t> free_;
  std::vector<Coroutine> order_;           // slots in start order; entries of freed slots are stale
  size_t live_ = 0;
  size_t holes_ = 0;
  uint64_t frame_ = 0;
  friend struct Coroutine;
  friend void SuspendOn(PromiseBase&, std::coroutine_handle<>, WaitKind, double);
  friend std::coroutine_handle<> FinishFrame(PromiseBase&) noexcept;
};

}  // namespace engine
