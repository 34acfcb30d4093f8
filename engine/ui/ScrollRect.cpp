/*
 * Moves a content rectangle under a view and reports its normalized position. Measurements are
 * made in the view's local space, where ClampOffset and the normalized positions compare the
 * content's bounds with the view's. Drags and the wheel go through ScrollBy, while LateUpdate
 * clamps again and picks up changes made elsewhere, using lastPosition_ to tell whether a position
 * was already reported.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& ScrollRect::view() const {
  // The cast is unchecked: without a viewport, this object's transform must itself be a
  // RectTransform.
  return viewport ? *viewport : static_cast<RectTransform&>(transform());
}

Rect ScrollRect::viewRect() const { return view().rect(); }

Rect ScrollRect::contentBoundsInView() const {
  if (!content) return {};
  Vector3 c[4];
  content->GetWorldCorners(c);
  RectTransform& v = view();
  Vector3 a = v.InverseTransformPoint(c[0]), b = v.InverseTransformPoint(c[2]);
  // Min and max keep the bounds ordered when a negative scale mirrors the content.
  return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector2 ScrollRect::ClampOffset() const {
  Rect vr = viewRect(), cb = contentBoundsInView();
  Vector2 d;
  // Content smaller than the view aligns to its top-left; larger content may not leave a gap.
  if (cb.width <= vr.width) d.x = vr.xMin() - cb.xMin();
  else if (cb.xMin() > vr.xMin()) d.x = vr.xMin() - cb.xMin();
  else if (cb.xMax() < vr.xMax()) d.x = vr.xMax() - cb.xMax();
  // With a view of −100..100 and content at −250..50, the gap at the top gives d.y = 50, which
  // moves the content to −200..100.
  if (cb.height <= vr.height) d.y = vr.yMax() - cb.yMax();
  else if (cb.yMax() < vr.yMax()) d.y = vr.yMax() - cb.yMax();
  else if (cb.yMin() > vr.yMin()) d.y = vr.yMin() - cb.yMin();
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  return d;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect vr = viewRect(), cb = contentBoundsInView();
  float x = cb.width > vr.width ? (vr.xMin() - cb.xMin()) / (cb.width - vr.width) : 0;
  // Content that fits has no scroll range, so it reports the start: 0 for the left, 1 for the top.
  float y = cb.height > vr.height ? (vr.yMin() - cb.yMin()) / (cb.height - vr.height) : 1;
  return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  if (!content) return;
  Rect vr = viewRect(), cb = contentBoundsInView();
  Vector2 d;
  // Solves normalizedPosition for the content's edge: p.x = 0.25 with a view of 0..200 and content
  // 300 wide puts the left edge at −0.25 × 100 = −25. p is not limited to 0..1 here; LateUpdate
  // pulls an overshoot back unless movement is Unrestricted.
  if (cb.width > vr.width) d.x = (vr.xMin() - p.x * (cb.width - vr.width)) - cb.xMin();
  if (cb.height > vr.height) d.y = (vr.yMin() - p.y * (cb.height - vr.height)) - cb.yMin();
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  // View units to the content's parent units (the same unless the view is scaled).
  Vector3 vs = view().lossyScale(), ps = content->parent() ? content->parent()->lossyScale() : Vector3::one();
  // A zero parent scale skips the conversion, which would divide by zero.
  d = {ps.x != 0 ? d.x * vs.x / ps.x : d.x, ps.y != 0 ? d.y * vs.y / ps.y : d.y};
  content->SetAnchoredPosition(content->anchoredPosition() + d);
  // Read back instead of copying p, since a disabled axis or content that fits did not move.
  // Storing it keeps LateUpdate from reporting the same move again.
  lastPosition_ = normalizedPosition();
  onValueChanged.Invoke(lastPosition_);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({horizontalNormalizedPosition(), v}); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, verticalNormalizedPosition()}); }

void ScrollRect::ScrollBy(Vector2 d) {
  if (!content) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Vector2 before = content->anchoredPosition();
  content->SetAnchoredPosition(before + d);
  // Clamping starts from the moved position, so a drag past the end stops at the edge. Dragging on
  // from there leaves the position equal to before and raises no event.
  if (movementType != MovementType::Unrestricted) content->SetAnchoredPosition(content->anchoredPosition() + ClampOffset());
  if (!(content->anchoredPosition() == before)) {
    lastPosition_ = normalizedPosition();
    onValueChanged.Invoke(lastPosition_);
  }
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  if (movementType != MovementType::Unrestricted) {
    Vector2 d = ClampOffset();
    if (d.x != 0 || d.y != 0) content->SetAnchoredPosition(content->anchoredPosition() + d);
  }
  Vector2 p = normalizedPosition();
  if (!(p == lastPosition_)) {
    lastPosition_ = p;
    onValueChanged.Invoke(p);
  }
}

float ScrollRect::CanvasScale() const {
  Canvas* c = GetComponentInParent<Canvas>();
  float s = c ? c->rootCanvas()->scaleFactor() : 1;
  // OnPointerEvent divides by this, so a scale of zero or less becomes 1.
  return s > 0 ? s : 1;
}

bool ScrollRect::HandlesPointer(PointerEventType type) const {
  // The start and end of a drag are claimed although OnPointerEvent does nothing with them, so
  // they do not go to a handler further up.
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag ||
         type == PointerEventType::Scroll;
}

void ScrollRect::OnPointerEvent(const UiPointerEvent& e) {
  // Drag deltas are screen pixels: at a scale factor of 2, dragging 30 pixels moves the content 15
  // units.
  if (e.type == PointerEventType::Drag && e.button == 0) ScrollBy(e.delta / CanvasScale());
  // A wheel turned away from the player shows what is above: the content moves down.
  else if (e.type == PointerEventType::Scroll) ScrollBy(e.delta * -scrollSensitivity);
}

}  // namespace engine
