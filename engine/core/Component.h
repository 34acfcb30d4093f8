#pragma once
// The base of every behaviour on a GameObject. The frame loop calls only the callbacks a class
// overrides (override them as public members): Awake and OnEnable at once inside the creation or
// activation call, Start before the first Update, then Update, FixedUpdate and LateUpdate each frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);              // OnEnable / OnDisable; routines keep running
  bool isActiveAndEnabled() const;

  // ---- callbacks (override as public)
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // ---- routines owned by this component: they end when it is destroyed or its object deactivated
  template <class T>
  Coroutine StartCoroutine(Task<T> routine, std::string name = {}) {
    return RoutineScheduler::Current()->Start(this, std::move(routine), std::move(name));
  }
  void StopCoroutine(Coroutine routine);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  size_t routineCount() const { return routines_.size(); }

  // Calls fn after `delay` game seconds unless cancelled; bound to this component like a routine.
  Coroutine Invoke(std::function<void()> fn, float delay);
  void CancelInvoke(Coroutine invoke) { StopCoroutine(invoke); }

  // ---- lookups on the same object and around it (their bodies are in GameObject.h: include it to call them)
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  bool CompareTag(std::string_view tag) const;

  enum Callback : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  std::vector<uint32_t> routines_;  // scheduler slots this component owns
  uint32_t listIndex_[3] = {0, 0, 0};
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool pendingStart_ = false;
  bool enlisted_ = false;
  bool destroying_ = false;
};

// Which of the per-frame callbacks T overrides, so the frame loop calls nothing else.
template <class T>
constexpr uint8_t CallbackMaskOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= Component::kLateUpdate;
  return m;
}

}  // namespace engine
