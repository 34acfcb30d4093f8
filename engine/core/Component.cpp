/*
 * Connects a component to its object, the frame loop and the routine scheduler. SetEnabled pairs
 * OnEnable with OnDisable through enabledCalled_, the same flag GameObject uses when activating,
 * so neither path repeats a callback.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() { detail::UnfileComponent(this); }

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; GameObject::ActivateComponent reads it on
  // activation.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
  if (enabled) {
    if (!enabledCalled_) {
      enabledCalled_ = true;
      OnEnable();
      // OnEnable may disable the component again, so both flags are checked before it joins the
      // frame loop.
      if (enabled_ && enabledCalled_) Runtime::current()->Enlist(this);
    }
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    Runtime::current()->Delist(this);
    OnDisable();
  }
}

void Component::StopCoroutine(Coroutine routine) {
  // Only routines this component owns.
  for (uint32_t i : routines_)
    if (i == routine.index) {
      RoutineScheduler::Current()->Stop(routine);
      return;
    }
}
void Component::StopCoroutine(std::string_view name) { RoutineScheduler::Current()->StopByName(this, name); }
void Component::StopAllCoroutines() { RoutineScheduler::Current()->StopAll(this); }

namespace {
// fn is taken by value so the coroutine frame owns it during the wait; a reference would dangle
// once Invoke returned.
Routine IeInvoke(std::function<void()> fn, float delay) {
  co_await WaitForSeconds(delay);
  fn();
}
}  // namespace

Coroutine Component::Invoke(std::function<void()> fn, float delay) { return StartCoroutine(IeInvoke(std::move(fn), delay)); }

}  // namespace engine
