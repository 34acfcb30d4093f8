/*
 * Keeps a control's interactable and pressed state and turns it into a tint on its target graphic.
 * Pointer events change the pressed state or call OnClick, which subclasses override, and
 * ApplyTint later picks the colour. State changes are marked as look-only, so they cause no new
 * hit-test walk.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Selectable::Awake() {
  // A target set before Awake is kept.
  if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  MarkUiLookChanged();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable()) return false;
      // The walk goes from the nearest group upwards, so this group's own flag has already been
      // checked when it cuts off those above.
      if (g->ignoreParentGroups()) return true;
    }
  return true;
}

void Selectable::SetTargetGraphic(Graphic* g) {
  target_ = g;
  MarkUiLookChanged();
}

void Selectable::ApplyTint(bool groupsAllow) {
  Graphic* g = target_.get();
  if (!g || transition != Transition::ColorTint) return;
  // Disabled wins over pressed. The multiplier below scales the colour channels but leaves alpha
  // alone.
  Color c = !(interactable_ && groupsAllow) ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  c = Color{c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a};
  g->SetTint(c);
}

bool Selectable::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

void Selectable::OnPointerEvent(const UiPointerEvent& e) {
  switch (e.type) {
    case PointerEventType::Down:
      if (e.button == 0 && IsInteractable()) {
        pressed_ = true;
        MarkUiLookChanged();
      }
      break;
    case PointerEventType::Up:
      // Neither the button nor IsInteractable is checked, so a press still ends if a group was
      // disabled in the meantime.
      if (pressed_) {
        pressed_ = false;
        MarkUiLookChanged();
      }
      break;
    case PointerEventType::Click:
      if (e.button == 0 && IsInteractable()) OnClick(e);
      break;
    default: break;
  }
}

}  // namespace engine
