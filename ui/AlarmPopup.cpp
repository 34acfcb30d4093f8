/*
 * Turns a text into a toast that scales in, waits, scales out and leaves its slot. Show translates
 * the text and either hands it to the live toast of that kind or creates one, and both paths meet
 * in Init. Init restarts the scale-in, whose end starts the delayed close, whose end calls
 * Pooling. The static slots tie these steps together, since they decide whether the next Show
 * re-uses an object.
 */
#include "ui/AlarmPopup.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/DebugUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

namespace {
constexpr float kScaleInSeconds = 0.15f;
constexpr float kScaleOutSeconds = 0.1f;

engine::Ref<AlarmPopup>& SlotOf(AlarmPopupType type) {
  return type == AlarmPopupType::Persistent ? AlarmPopup::_persistentInstance : AlarmPopup::_temporaryInstance;
}
}  // namespace

void AlarmPopup::Show(std::string text, AlarmPopupType type, float seconds) {
  text = LocalizationManager::Translate(std::move(text));  // toasts are given in Korean
  // Recorded before the check for a running game, so LastShown also reports toasts that never
  // reached a screen.
  last_ = Toast{text, type, seconds};
  if (!engine::Application::isPlaying()) return;  // no screen to show it on outside a running game
  engine::Ref<AlarmPopup>& slot = SlotOf(type);
  // An inactive object does not count as live: a new popup takes over its slot.
  if (AlarmPopup* live = slot.get(); live && live->gameObject()->activeInHierarchy()) {
    live->Init(std::move(text), seconds);
    return;
  }
  CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* anchor = canvases ? canvases->TopTextAnchor.get() : nullptr;
  ObjectCreator::CreateUiWithAction<AlarmPopup>(
      "AlarmPopup", anchor, engine::Vector3::zero(), engine::Vector3::one(),
      [&slot, &text, seconds](AlarmPopup* popup) {
        slot = popup;
        popup->Init(std::move(text), seconds);
      });
}

const std::optional<AlarmPopup::Toast>& AlarmPopup::LastShown() { return last_; }

void AlarmPopup::ClearLastShown() { last_.reset(); }

void AlarmPopup::Init(std::string text, float seconds) {
  if (engine::Text* label = descTmp.get()) {
    label->SetText(std::move(text));
    if (auto* strip = dynamic_cast<engine::RectTransform*>(&transform())) UiBuilder::FitToText(*strip, *label, kHeight);
  }
  transform().SetLocalScale(engine::Vector3::one());
  // Must precede Restart, so that the scale-in ends with the callback holding the new seconds.
  SetTween(seconds);
  _tween.Restart(true);
  transform().SetAsLastSibling();
  if (CanvasSystem* canvases = CanvasSystem::Instance())
    if (engine::Transform* anchor = canvases->TopTextAnchor.get()) anchor->SetAsLastSibling();
}

void AlarmPopup::SetTween(float seconds) {
  // A close step already under way belongs to the previous text: the toast stays `seconds` from now.
  closeTween.Kill();
  // Built once and kept alive after completion, so that Init can restart it.
  if (!_tween) {
    _tween = engine::DOScaleY(transform(), 1, kScaleInSeconds)
                 .From(0)
                 .SetEase(engine::Ease::OutQuad)
                 .SetAutoKill(false)
                 .Pause()
                 .SetUpdate(true);
  }
  // Set on each call because the lambda carries its own seconds. With 2 seconds the toast lasts
  // 0.15 + 2 + 0.1 = 2.25 s.
  _tween.OnComplete([this, seconds] {
    closeTween = engine::DOScaleY(transform(), 0, kScaleOutSeconds)
                     .SetDelay(seconds)
                     .SetEase(engine::Ease::InCirc)
                     .SetUpdate(true)
                     .OnComplete([this] { Pooling(); });
  });
}

void AlarmPopup::Pooling() {
  if (_temporaryInstance.get() == this)
    _temporaryInstance = nullptr;
  else if (_persistentInstance.get() == this)
    _persistentInstance = nullptr;
  if (::Pooling* back = pooling.get())
    back->SetPooling();
  else
    gameObject()->SetActive(false);
}

// ---- what foundation asks of the toasts: its common alerts show as temporary toasts
namespace {
// The comma expression installs the handler during static initialization and yields true; the
// constant itself carries no information.
[[maybe_unused]] const bool kServesFoundation = (DebugUtil::showToast = [](const std::string& text, float seconds) {
  AlarmPopup::Show(text, AlarmPopupType::Temporary, seconds);
}, true);
}  // namespace
