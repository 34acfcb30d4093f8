/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rectangle.
 * Pointer positions become a fraction along the slider, then a value, and end in Set, the one
 * place that clamps, rounds, redraws and notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Slider::SetRange(float min, float max) {
  min_ = min;
  // A maximum below the minimum is raised to it: SetRange(5, 2) gives 5..5, for which
  // normalizedValue returns 0.
  max_ = std::max(min, max);
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // NaN equals nothing, not even itself, so storing it would make each later call look like a
  // change.
  if (std::isnan(v)) v = min_;
  v = Mathf::Clamp(v, min_, max_);
  if (whole_) v = std::round(v);
  // An unchanged value still refreshes the visuals, as the range or the direction may differ, but
  // raises no event.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();  // the fill and the handle report how far their moves reach
  MarkUiLookChanged();
  // Listeners run last, so they see the new value and the moved rectangles.
  if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (fillRect) {
    Vector2 mn{0, 0}, mx{1, 1};
    // lo and hi refer to the anchors along the slider; the other axis stays at 0..1. At t = 0.3,
    // LeftToRight fills 0..0.3 and RightToLeft 0.7..1.
    float& lo = horizontal ? mn.x : mn.y;
    float& hi = horizontal ? mx.x : mx.y;
    if (reversed) lo = 1 - t;
    else hi = t;
    fillRect->SetAnchors(mn, mx);
    fillRect->SetSizeDelta({0, 0});
    fillRect->SetAnchoredPosition({0, 0});
  }
  if (handleRect) {
    float at = reversed ? 1 - t : t;
    // Both anchors meet at one point along the slider, and the size delta is left alone, so the
    // handle keeps its length there.
    handleRect->SetAnchors(horizontal ? Vector2{at, 0} : Vector2{0, at}, horizontal ? Vector2{at, 1} : Vector2{1, at});
    handleRect->SetAnchoredPosition({0, 0});
  }
}

bool Slider::HandlesPointer(PointerEventType type) const {
  // Claiming drags keeps them from a scroll view further up.
  return Selectable::HandlesPointer(type) || type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
         type == PointerEventType::EndDrag;
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform& rt = static_cast<RectTransform&>(transform());
  const PerspectiveCamera* cam = nullptr;
  if (Canvas* c = GetComponentInParent<Canvas>()) cam = c->rootCanvas()->worldCamera();
  Vector3 world{screen.x, screen.y, 0};
  if (cam) {
    Ray ray = ScreenPointToRay(*cam, screen);
    // A ray that misses the slider's plane leaves the value as it was.
    if (!RayPlane(ray, rt.position(), rt.forward(), world)) return;
  }
  Vector3 local = rt.InverseTransformPoint(world);
  Rect r = rt.rect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  // Subtracting r.x removes the pivot's influence: with a width of 200 and a centred pivot,
  // local.x = 50 gives (50 + 100) / 200 = 0.75. Results outside 0..1, from dragging past an end,
  // are clamped by SetNormalizedValue.
  float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerEvent(const UiPointerEvent& e) {
  // Runs before the checks below, so a release clears the pressed state even when the slider is no
  // longer interactable.
  Selectable::OnPointerEvent(e);
  if (!IsInteractable() || e.button != 0) return;
  if (e.type == PointerEventType::Down || e.type == PointerEventType::Drag) SetFromPointer(e.position);
}

}  // namespace engine
