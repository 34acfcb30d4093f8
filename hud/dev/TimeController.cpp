/*
 * Keeps three held flags up to date from key events and applies them to the global time scale once
 * per frame.
 */
#include "hud/dev/TimeController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/UiSystem.h"

void TimeController::OnEnable() {
  listener_ = engine::UiSystem::Get().onKey.AddListener([this](const engine::KeyEvent& k) {
    if (k.key == 'a') slower_ = k.down;
    if (k.key == 's') faster_ = k.down;
    if (k.key == 'd') reset_ = k.down;
  });
}

void TimeController::OnDisable() {
  if (listener_) engine::UiSystem::Get().onKey.RemoveListener(listener_);
  listener_ = 0;
  // Releases are not heard once the listener is gone, so a flag left set would act as a stuck key
  // after the next OnEnable.
  slower_ = faster_ = reset_ = false;
}

void TimeController::Update() {
  const int steps = (faster_ ? 1 : 0) - (slower_ ? 1 : 0);
  // D wins over the other two. With the default step, holding A takes the scale from 1 to 0.99 and
  // then 0.98 on successive frames.
  if (reset_) engine::Time::SetTimeScale(1);
  else if (steps != 0) engine::Time::SetTimeScale(std::max(0.0f, engine::Time::timeScale() + steps * difference));
}
