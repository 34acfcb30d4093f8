#pragma once
// The frame loop and everything it owns: time, the routine scheduler, scenes, the per-frame callback
// lists, deferred destruction and the main-thread queue. One runtime exists at a time; tests make
// their own with a fixed-step clock and drive frames with Tick().
//
// One Tick: frame-start hooks and the main-thread queue, scene loading, pending Start, fixed steps
// (FixedUpdate, fixed-step hooks such as triggers, fixed-step waits), Update, routines, LateUpdate,
// after-late-update hooks (tweens), render hooks, end-of-frame waits, deferred destruction.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;

enum class Phase { FrameStart, FixedStep, AfterLateUpdate, Render, EndOfFrame };

class Runtime {
 public:
  explicit Runtime(std::unique_ptr<ClockSource> clock = std::make_unique<FixedStepClock>());
  ~Runtime();  // destroys every scene's objects
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* current() { return current_; }

  void Tick();                     // one frame
  void TickFor(double seconds);    // frames until `seconds` of clock time passed
  void TickFrames(int frames);

  ClockSource& clock() { return *clock_; }
  Time::Snapshot& time() { return time_; }
  RoutineScheduler& scheduler() { return scheduler_; }
  MainThreadQueue& mainThread() { return mainThread_; }

  // A callback run at a point of every frame; returns an id for RemoveHook. Lower order runs first.
  int AddHook(Phase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

  // Application-level events.
  void SetPaused(bool paused);     // OnApplicationPause on every live component

  // Internal, used by GameObject and Component.
  void Enlist(Component* c);
  void Delist(Component* c);
  void MarkForDestroy(GameObject* go, float delay);
  void MarkForDestroy(Component* c, float delay);
  Scene* activeScene() const { return activeScene_; }
  Scene* buildTarget() const { return buildTarget_ ? buildTarget_ : activeScene_; }
  Scene* persistentScene() { return persistent_.get(); }
  std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }

 private:
  friend class SceneManager;
  void RunStarts();
  void RunList(int list, void (Component::*fn)());
  void RunHooks(Phase phase);
  void DestroyPending();
  void CompactLists();
  void ForEachComponent(const std::function<void(Component*)>& fn);

  static Runtime* current_;
  Runtime* previous_ = nullptr;
  std::unique_ptr<ClockSource> clock_;
  Time::Snapshot time_;
  double lastClock_ = 0;
  double fixedAccumulator_ = 0;
  RoutineScheduler scheduler_;
  MainThreadQueue mainThread_;

  std::vector<Component*> lists_[3];   // Update, FixedUpdate, LateUpdate; null marks a removed entry
  size_t listHoles_ = 0;
  std::vector<Ref<Component>> pendingStart_;

  struct Hook {
    int id;
    Phase phase;
    int order;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  struct PendingDestroy {
    ObjectId id;
    double at;  // scaled time
    bool isComponent;
  };
  std::vector<PendingDestroy> pendingDestroy_;

  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes in load order
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  Scene* buildTarget_ = nullptr;
  std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
  std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>> unloads_;
  std::vector<std::pair<std::string, LoadSceneMode>> immediateLoads_;
};

}  // namespace engine
