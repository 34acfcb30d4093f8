/*
 * Keeps started coroutines in reusable slots and resumes each when the condition it suspended on
 * holds. A wait calls a SuspendOn function, which writes the innermost frame and its condition
 * into the slot shared by the whole chain. The per-phase passes test slots in start order and hand
 * matches to Resume, which loops until the chain records a real wait, ends or is asked to stop.
 * Free then releases the slot and raises its generation, so leftover handles and order entries no
 * longer match. BeginFrame has to set the frame number before the passes, since frame waits
 * compare against it.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* currentScheduler = nullptr;
constexpr double kTimeEpsilon = 1e-7;  // absorbs the sum of many fixed frame steps
}  // namespace

double ScaledNow() { return Time::timeAsDouble(); }
double UnscaledNow() { return Time::unscaledTimeAsDouble(); }

bool Coroutine::IsRunning() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return s && s->IsRunning(*this);
}

// The frame stamp keeps ResumeFrameWaits from waking a routine in the frame it suspended: one that
// suspends in frame 5 is first tested in frame 6.
void SuspendOn(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, double until) {
  RoutineState* s = promise.state;
  s->current = h;
  s->wait = kind;
  s->until = until;
  s->suspendFrame = currentScheduler ? currentScheduler->frame_ : 0;
}

void SuspendOnPredicate(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, const void* self,
                        bool (*check)(const void*)) {
  SuspendOn(promise, h, kind);
  promise.state->predicateSelf = self;
  promise.state->predicate = check;
}

void SuspendOnOperation(PromiseBase& promise, std::coroutine_handle<> h, std::shared_ptr<AsyncOperation> op) {
  SuspendOn(promise, h, WaitKind::Operation);
  promise.state->operation = std::move(op);
}

void SuspendOnRoutine(PromiseBase& promise, std::coroutine_handle<> h, Coroutine other) {
  SuspendOn(promise, h, WaitKind::Routine);
  promise.state->other = other;
}

// An exception in a nested frame stays in its promise, and Task::await_resume rethrows it in the
// caller. The root has no caller, so its exception is logged here and goes no further. The no-op
// handle returns control to the loop in Resume.
std::coroutine_handle<> FinishFrame(PromiseBase& promise) noexcept {
  RoutineState* s = promise.state;
  if (promise.continuation) {
    s->current = promise.continuation;  // the resume loop runs the caller next
    s->wait = WaitKind::None;
    return std::noop_coroutine();
  }
  if (promise.exception) {
    try {
      std::rethrow_exception(promise.exception);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine ") + (s->name.empty() ? "" : "'" + s->name + "' ") + "failed: " + e.what());
    } catch (...) {
      Log::Error("Routine failed with an unknown exception");
    }
  }
  s->finished = true;
  return std::noop_coroutine();
}

RoutineScheduler::RoutineScheduler() {
  slots_.emplace_back();  // index 0 is null
  if (!currentScheduler) currentScheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
  for (uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].inUse) Free(i);
  if (currentScheduler == this) currentScheduler = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return currentScheduler; }
void RoutineScheduler::MakeCurrent(RoutineScheduler* s) { currentScheduler = s; }

RoutineState& RoutineScheduler::Allocate(Component* owner, std::string name) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  RoutineState& s = slots_[index];
  // The generation survives the reset. Starting again at 1 would let an old handle such as {3, 1}
  // match the slot's next routine.
  uint32_t gen = s.generation;
  s = RoutineState{};
  s.index = index;
  s.generation = gen;
  s.inUse = true;
  s.owner = owner;
  s.name = std::move(name);
  order_.push_back({index, gen});
  ++live_;
  if (owner) owner->routines_.push_back(index);
  return s;
}

Coroutine RoutineScheduler::Launch(RoutineState& s) {
  // Built before Resume, which may free the slot and raise its generation. A routine that ends
  // without waiting then yields a handle that reads as not running.
  Coroutine handle{s.index, s.generation};
  Resume(s);
  return handle;
}

// `s` stays valid while the routine body starts others, because growing a deque at its end does
// not move its elements.
void RoutineScheduler::Resume(RoutineState& s) {
  s.operation.reset();
  s.predicate = nullptr;
  s.running = true;
  // A frame that starts a nested routine or ends into its caller suspends with no wait: run the next one.
  do {
    s.wait = WaitKind::None;
    s.current.resume();
  } while (s.wait == WaitKind::None && !s.finished && !s.stopRequested);
  s.running = false;
  if (s.finished || s.stopRequested) Free(s.index);
}

// The slot is released before the frame is destroyed, because destructors of the frame's locals
// can call back into the scheduler. By then the old handle is rejected, and a new routine may take
// the slot without touching `root`, which is held in a local.
void RoutineScheduler::Free(uint32_t index) {
  RoutineState& s = slots_[index];
  if (!s.inUse) return;
  s.inUse = false;
  ++s.generation;
  auto root = std::exchange(s.root, {});
  if (s.owner) {
    auto& list = s.owner->routines_;
    auto it = std::find(list.begin(), list.end(), index);
    if (it != list.end()) list.erase(it);
  }
  s.owner = nullptr;
  s.operation.reset();
  ++holes_;  // its entry in order_ is stale now; Compact drops it
  --live_;
  free_.push_back(index);
  if (root) root.destroy();  // destroys the nested chain with it
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
  if (!c || c.index >= slots_.size()) return false;
  const RoutineState& s = slots_[c.index];
  return s.inUse && s.generation == c.generation && !s.finished && !s.stopRequested;
}

void RoutineScheduler::Stop(Coroutine c) {
  if (!IsRunning(c)) return;
  RoutineState& s = slots_[c.index];
  // Destroying a coroutine that is executing is undefined behaviour, so a running one is flagged
  // and left for Resume to free.
  if (s.running)
    s.stopRequested = true;
  else
    Free(c.index);
}

void RoutineScheduler::StopByName(Component* owner, std::string_view name) {
  if (!owner) return;
  // A copy, because Free erases from the owner's list while this loop runs.
  std::vector<uint32_t> list = owner->routines_;
  for (uint32_t i : list)
    if (slots_[i].name == name) Stop({i, slots_[i].generation});
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner) return;
  std::vector<uint32_t> list = owner->routines_;
  for (uint32_t i : list) Stop({i, slots_[i].generation});
}

template <class Match>
void RoutineScheduler::ResumeWhere(Match match) {
  size_t n = order_.size();  // routines started during this pass wait for the next one
  for (size_t k = 0; k < n; ++k) {
    // Copied by value: a resumed routine can start others, and that push may reallocate order_.
    const Coroutine entry = order_[k];
    RoutineState& s = slots_[entry.index];
    if (!s.inUse || s.generation != entry.generation || s.running || s.stopRequested) continue;
    if (match(s)) Resume(s);
  }
  Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
  const uint64_t frame = frame_;
  const double now = ScaledNow(), unscaled = UnscaledNow();
  ResumeWhere([&](const RoutineState& s) {
    if (s.suspendFrame >= frame) return false;
    switch (s.wait) {
      case WaitKind::NextFrame: return true;
      // With `until` at 0.5 and a summed time of 0.49999995, adding 1e-7 gives 0.50000005, so the
      // wait ends in this frame instead of the next.
      case WaitKind::ScaledTime: return now + kTimeEpsilon >= s.until;
      case WaitKind::UnscaledTime: return unscaled + kTimeEpsilon >= s.until;
      case WaitKind::Until: return s.predicate(s.predicateSelf);
      case WaitKind::While: return !s.predicate(s.predicateSelf);
      case WaitKind::Operation: return s.operation->isDone();
      // Tested live: a waiter that comes after the awaited routine in order_ can resume in the
      // pass that ends it, while one before it resumes a frame later.
      case WaitKind::Routine: return !IsRunning(s.other);
      default: return false;
    }
  });
}

// There is no frame check here, so a routine that keeps waiting for fixed steps can resume three
// times in a frame with three steps.
void RoutineScheduler::ResumeFixedStepWaits() {
  ResumeWhere([](const RoutineState& s) { return s.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  ResumeWhere([](const RoutineState& s) { return s.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  // Sweeping waits until at least 64 entries are stale and they make up half the list: 80 of 200
  // stay (160 < 200), 100 of 200 are dropped.
  if (holes_ < 64 || holes_ * 2 < order_.size()) return;
  std::erase_if(order_, [this](Coroutine c) { return !slots_[c.index].inUse || slots_[c.index].generation != c.generation; });
  holes_ = 0;
}

}  // namespace engine
