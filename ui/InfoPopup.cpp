/*
 * One popup object serves both toasts and the closing countdown, and the state of the countdown
 * coroutine decides which of them owns it. The static calls fetch or create the instance, place it
 * and hand over to Init or SystemInit. A toast is a chain of two tweens, scaling in and then a
 * delayed scaling out that deactivates the object. A countdown has no second tween and runs as a
 * coroutine, so whatever could deactivate the object has to be cancelled before it starts.
 */
#include "ui/InfoPopup.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/ObjectCreator.h"
#include "ui/CanvasSystem.h"
#include "ui/UiBuilder.h"

namespace {
constexpr float kScaleInSeconds = 0.15f;
constexpr float kStaySeconds = 2.0f;
constexpr float kScaleOutSeconds = 0.1f;
}  // namespace

// The creation callback stores the instance, so the result is null if nothing was created; callers
// test for that.
InfoPopup* InfoPopup::Open() {
  if (InfoPopup* popup = _instance.get()) return popup;
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<InfoPopup>("InfoPopup", canvases ? canvases->canvas.get() : nullptr,
                                               engine::Vector3::zero(), engine::Vector3::one(),
                                               [](InfoPopup* popup) { _instance = popup; });
  return _instance.get();
}

void InfoPopup::Show(std::string text) {
  if (InfoPopup* popup = Open(); popup && !popup->countdown.IsRunning()) {
    // The same object may last have stood above a control. Without clearing _near, LateUpdate
    // would hide this text along with that control, and the old position would remain too.
    popup->_near = {};
    static_cast<engine::RectTransform&>(popup->transform()).SetAnchoredPosition(kUsualPosition);
    popup->Init(std::move(text));
  }
}

void InfoPopup::ShowNear(std::string text, const engine::RectTransform& target) {
  if (InfoPopup* popup = Open(); popup && !popup->countdown.IsRunning()) {
    // Init comes first because it fits the width to the new text, and PlaceAbove needs that width
    // to keep the strip on the canvas.
    popup->Init(std::move(text));
    popup->PlaceAbove(target);
    popup->_near = const_cast<engine::RectTransform*>(&target);
  }
}

void InfoPopup::SystemShow(std::string text, int seconds) {
  if (InfoPopup* popup = Open()) {
    // A leftover control closing would otherwise make LateUpdate deactivate the popup in the
    // middle of the countdown.
    popup->_near = {};
    static_cast<engine::RectTransform&>(popup->transform()).SetAnchoredPosition(kUsualPosition);
    popup->SystemInit(std::move(text), seconds);
  }
}

void InfoPopup::Fit() {
  engine::Text* label = descTmp.get();
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (label && rect) UiBuilder::FitToText(*rect, *label, kHeight);
}

// Takes the middle of the target's top edge through screen space into the parent's space. If that
// conversion fails, the strip stays where it was. The arithmetic takes both the strip's pivot and
// the parent's origin as centred.
void InfoPopup::PlaceAbove(const engine::RectTransform& target) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  auto* area = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (!area) return;
  engine::Vector3 corners[4];
  target.GetWorldCorners(corners);  // lower left, upper left, upper right, lower right
  const engine::Vector2 top =
      engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[1] + corners[2]) * 0.5f);
  engine::Vector2 at;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, top, nullptr, at)) return;
  // Kept whole on the canvas.
  const engine::Vector2 half = rect->sizeDelta() * 0.5f, bounds = area->rect().size() * 0.5f;
  // Half the strip plus a gap of 6: a top edge at y 100 and a height of 72 put the centre at 142.
  at.y += half.y + 6;
  // With a canvas 1080 wide and a strip 300 wide, x is held within -390 to 390. The inner max
  // keeps the upper limit from falling below the lower one, which std::clamp requires; a strip
  // wider than the canvas lines up with the left edge.
  at.x = std::clamp(at.x, -bounds.x + half.x, std::max(-bounds.x + half.x, bounds.x - half.x));
  at.y = std::clamp(at.y, -bounds.y + half.y, std::max(-bounds.y + half.y, bounds.y - half.y));
  rect->SetAnchoredPosition(at);
}

void InfoPopup::Init(std::string text) {
  // A closing countdown owns the popup until it quits: a toast would hide it and stop the countdown.
  if (countdown.IsRunning()) return;
  if (engine::Text* label = descTmp.get()) label->SetText(std::move(text));
  Fit();
  // Stops the previous toast's pending hide, so a text shown 1.9 s into an older one still gets
  // its full time.
  _appearTween.Kill();
  _disappearTween.Kill();
  transform().SetAsLastSibling();
  gameObject()->SetActive(true);
  ScaleIn();
  _appearTween.OnComplete([this] {
    _disappearTween = engine::DOScaleY(transform(), 0, kScaleOutSeconds)
                          .SetDelay(kStaySeconds)
                          .SetEase(engine::Ease::InCirc)
                          .SetUpdate(true)
                          .OnComplete([this] { gameObject()->SetActive(false); });
  });
}

// The id tells whether a control was ever set, while get() tells whether it still exists, so a
// destroyed control hides the toast just as an inactive one does.
void InfoPopup::LateUpdate() {
  if (!_near.id()) return;  // not placed above a control
  const engine::RectTransform* target = _near.get();
  if (target && target->gameObject()->activeInHierarchy()) return;
  _near = {};
  _appearTween.Kill();
  _disappearTween.Kill();
  gameObject()->SetActive(false);
}

void InfoPopup::SystemInit(std::string text, int seconds) {
  // A started close always quits; a second notice may only bring it forward.
  if (countdown.IsRunning() && seconds >= remaining_) return;
  // The object must be active before the coroutine is started on it.
  gameObject()->SetActive(true);
  StopCoroutine(countdown);
  countdown = StartCoroutine(StartCountdown(std::move(text), seconds));
  // A toast's delayed hide still pending here would deactivate the popup and end the countdown.
  _appearTween.Kill();
  _disappearTween.Kill();
  transform().SetAsLastSibling();
  ScaleIn();
}

void InfoPopup::ScaleIn() {
  engine::Vector3 scale = transform().localScale();
  scale.y = 0;
  transform().SetLocalScale(scale);
  _appearTween = engine::DOScaleY(transform(), 1, kScaleInSeconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

// Starting at 2 it shows 00:02, 00:01 and 00:00, then quits on the next step, 3 s after the start;
// 75 reads 01:15. remaining_ is kept in step for SystemInit to compare against, and a missing
// label does not stop the count.
engine::Routine InfoPopup::StartCountdown(std::string baseText, int totalSeconds) {
  for (int remaining = totalSeconds;; --remaining) {
    remaining_ = remaining;
    if (remaining < 0) {
      engine::Log::Error("카운트다운 종료. 앱을 종료합니다.");
      engine::Application::Quit();
      co_return;
    }
    if (engine::Text* label = descTmp.get())
      label->SetText(engine::Format("{0} <color=red>{1:D2}:{2:D2}", baseText, remaining / 60, remaining % 60));
    Fit();
    co_await engine::WaitForSeconds(1);
  }
}
