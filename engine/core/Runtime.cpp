/*
 * Drives the frame: Tick derives scaled and unscaled time from the clock, then runs hooks, scene
 * work, component callbacks, routines and destruction in a fixed order. A component enters through
 * Enlist, waits for RunStarts to call Start, and then sits in the callback lists until Delist.
 * Removal leaves null entries or empty hooks that the end of Tick sweeps, so list positions hold
 * during a pass. Constructing a runtime makes it current and destroying it restores the previous
 * one, so nested runtimes must end in reverse order.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/base/LargeBlocks.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(std::unique_ptr<ClockSource> clock) : clock_(std::move(clock)) {
  // Without a fixed threshold memory grew by a third over twenty dungeon runs with nothing alive left behind.
  MapLargeBlocksFrom(128 * 1024);
  previous_ = current_;
  current_ = this;
  RoutineScheduler::MakeCurrent(&scheduler_);
  // Seeds the first Tick's delta, which would otherwise cover the clock's whole reading.
  lastClock_ = clock_->Seconds();
  time_.realStart = lastClock_;
  // Kept outside scenes_, so a Single load, which empties scenes_, leaves its objects alive.
  persistent_.reset(new Scene("DontDestroyOnLoad"));
  persistent_->loaded_ = true;
  scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
  scenes_.back()->loaded_ = true;
  activeScene_ = scenes_.back().get();
}

// UnloadNow erases the scene from scenes_, which is what ends the loop. current_ is restored last,
// so destruction callbacks still run with this runtime in place.
Runtime::~Runtime() {
  while (!scenes_.empty()) SceneManager::UnloadNow(this, scenes_.back().get());
  SceneManager::UnloadNow(this, persistent_.get());
  current_ = previous_;
  RoutineScheduler::MakeCurrent(previous_ ? &previous_->scheduler_ : nullptr);
}

int Runtime::AddHook(Phase phase, std::function<void()> fn, int order) {
  int id = nextHookId_++;
  Hook h{id, phase, order, std::move(fn)};
  // upper_bound puts a new hook behind those of equal phase and order, so ties run as added: a
  // second hook of order 0 lands after the first and before one of order 5.
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks_.insert(pos, std::move(h));
  return id;
}

void Runtime::RemoveHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;  // removed entries are skipped; erased outside the loop
}

void Runtime::RunHooks(Phase phase) {
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase && hooks_[i].fn) hooks_[i].fn();
}

// Before Start the component is queued, with pendingStart_ guarding against a second entry.
// Afterwards bit k of callbacks_ selects list k: 0b101 means Update and LateUpdate. The stored
// index lets Delist clear the entry without a search.
void Runtime::Enlist(Component* c) {
  if (!c->started_) {
    if (!c->pendingStart_) {
      c->pendingStart_ = true;
      pendingStart_.push_back(c);
    }
    return;
  }
  if (c->enlisted_) return;
  c->enlisted_ = true;
  for (int k = 0; k < 3; ++k)
    if (c->callbacks_ & (1 << k)) {
      c->listIndex_[k] = static_cast<uint32_t>(lists_[k].size());
      lists_[k].push_back(c);
    }
}

void Runtime::Delist(Component* c) {
  if (!c->enlisted_) return;
  c->enlisted_ = false;
  for (int k = 0; k < 3; ++k)
    if (c->callbacks_ & (1 << k)) {
      lists_[k][c->listIndex_[k]] = nullptr;
      ++listHoles_;
    }
}

void Runtime::RunStarts() {
  // Moved out first, so components enabled from inside a Start call queue for the next frame's
  // pass.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c) continue;
    c->pendingStart_ = false;
    if (c->started_ || !c->enabledCalled_ || c->destroying_) continue;
    // Set before the call, so an Enlist made during Start goes to the lists, not the queue. The
    // state is tested again afterwards because Start may disable or destroy the component.
    c->started_ = true;
    c->Start();
    if (c->enabledCalled_ && !c->destroying_) Enlist(c);
  }
}

void Runtime::RunList(int list, void (Component::*fn)()) {
  // Index loop: entries added during the pass (objects created in a callback) wait for the next one.
  const size_t n = lists_[list].size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = lists_[list][i]) (c->*fn)();
}

// Entries move down in order and listIndex_ follows: [A, null, B] becomes [A, B], with B's index
// going from 2 to 1. It must not run while RunList walks a list.
void Runtime::CompactLists() {
  if (listHoles_ == 0) return;
  for (int k = 0; k < 3; ++k) {
    auto& l = lists_[k];
    size_t w = 0;
    for (size_t r = 0; r < l.size(); ++r)
      if (l[r]) {
        l[r]->listIndex_[k] = static_cast<uint32_t>(w);
        l[w++] = l[r];
      }
    l.resize(w);
  }
  listHoles_ = 0;
}

// Stores the id, as the object may be gone when its time comes. At time 10 a delay of 0.5 is due
// at 10.5 scaled, so a time scale of 0 holds it back.
void Runtime::MarkForDestroy(GameObject* go, float delay) {
  if (delay <= 0) go->pendingDestroy_ = true;
  pendingDestroy_.push_back({go->id(), time_.time + std::max(0.0f, delay), false});
}

void Runtime::MarkForDestroy(Component* c, float delay) {
  pendingDestroy_.push_back({c->id(), time_.time + std::max(0.0f, delay), true});
}

void Runtime::DestroyPending() {
  if (pendingDestroy_.empty()) return;
  std::vector<PendingDestroy> later;
  auto due = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& p : due) {
    if (p.at > time_.time + 1e-9) {
      later.push_back(p);
      continue;
    }
    Object* o = ObjectTable::Resolve(p.id);
    if (!o) continue;
    if (p.isComponent) {
      auto* c = static_cast<Component*>(o);
      c->gameObject()->DestroyComponentNow(c);
    } else {
      static_cast<GameObject*>(o)->DestroyNow();
    }
  }
  // OnDestroy callbacks may have asked for more destruction: it waits for the next frame's end.
  for (auto& p : pendingDestroy_) later.push_back(p);
  pendingDestroy_ = std::move(later);
}

void Runtime::Tick() {
  RoutineScheduler::MakeCurrent(&scheduler_);
  clock_->OnFrame();
  double now = clock_->Seconds();
  double unscaled = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = static_cast<float>(unscaled);
  time_.unscaledTime += unscaled;
  // The cap applies to scaled time alone. With a cap of 0.1 and a time scale of 0.5, a 2-second
  // hitch adds 2 to unscaledTime but 0.05 to time, which also limits the fixed steps below.
  double scaled = std::min<double>(unscaled, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;
  // Comes before the hooks and callbacks, so routines that suspend during this frame are stamped
  // with its number.
  scheduler_.BeginFrame(time_.frameCount);

  RunHooks(Phase::FrameStart);
  mainThread_.Drain();
  SceneManager::Process();
  RunStarts();

  fixedAccumulator_ += scaled;
  const double step = time_.fixedDeltaTime;
  // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and keeps
  // 0.01, and a second such frame runs three. The tolerance keeps rounding from delaying a step
  // that is due.
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    RunList(1, &Component::FixedUpdate);
    RunHooks(Phase::FixedStep);
    time_.inFixedStep = false;
    scheduler_.ResumeFixedStepWaits();
  }

  RunList(0, &Component::Update);
  scheduler_.ResumeFrameWaits();
  RunList(2, &Component::LateUpdate);
  RunHooks(Phase::AfterLateUpdate);
  RunHooks(Phase::Render);
  scheduler_.ResumeEndOfFrameWaits();
  DestroyPending();
  CompactLists();
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void Runtime::TickFor(double seconds) {
  // The slack absorbs rounding: ten added steps of 0.1 give 0.9999999999999999, which would
  // otherwise cost an eleventh frame for one second.
  double end = clock_->Seconds() + seconds - 1e-9;
  while (clock_->Seconds() < end) Tick();
}

void Runtime::TickFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

void Runtime::ForEachComponent(const std::function<void(Component*)>& fn) {
  // Collected first, since fn may create or destroy objects. A Ref whose component is gone yields
  // null and is skipped.
  std::vector<Ref<Component>> all;
  for (Scene* s : SceneManager::loadedScenes())
    for (GameObject* root : s->rootObjects())
      for (Component* c : root->GetComponentsInChildren<Component>(true)) all.push_back(c);
  for (auto& r : all)
    if (Component* c = r.get()) fn(c);
}

void Runtime::SetPaused(bool paused) {
  ForEachComponent([paused](Component* c) {
    if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  });
}

}  // namespace engine
