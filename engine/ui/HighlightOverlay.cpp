/*
 * Keeps one hole as fractions of the screen and turns it into pixels twice, for the hit test and
 * for the draw command. Both multiply by ScreenSize, so the drawn hole and the one pointers pass
 * through stay together. The setters store the shape and report a full UI change, since the hole
 * alters hits as well as the look.
 */
#include "engine/ui/HighlightOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Vector2 HighlightOverlay::ScreenSize() const {
  if (Canvas* c = GetComponentInParent<Canvas>()) {
    Vector2 s = c->rootCanvas()->screenSize();
    if (s.x > 0 && s.y > 0) return s;
  }
  // Taken without a canvas or while its size is not positive; SetHoleFromRect divides by both
  // sides, so neither may be zero.
  return {1920, 1080};
}

void HighlightOverlay::SetHoleRect(Rect normalized) {
  shape_ = HoleShape::Rect;
  rect_ = normalized;
  MarkUiChanged();
}

void HighlightOverlay::SetHoleCircle(Vector2 normalizedCenter, float radiusOfWidth) {
  shape_ = HoleShape::Circle;
  center_ = normalizedCenter;
  radius_ = radiusOfWidth;
  MarkUiChanged();
}

void HighlightOverlay::ClearHole() {
  shape_ = HoleShape::None;
  MarkUiChanged();
}

void HighlightOverlay::SetHoleFromRect(const RectTransform& target, HoleShape shape, float radiusOfWidth) {
  const PerspectiveCamera* cam = nullptr;
  if (Canvas* c = target.gameObject()->GetComponentInParent<Canvas>()) cam = c->rootCanvas()->worldCamera();
  Vector3 corners[4];
  target.GetWorldCorners(corners);
  Vector2 s = ScreenSize();
  // Corners 0 and 2 are lower-left and upper-right. On 1920x1080, (480, 270) and (960, 540) become
  // 0.25 and 0.5 on both axes, and a circle centres at 0.375. The hole is a snapshot: a target
  // that moves later needs another call.
  Vector2 bl = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
  Vector2 tr = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  Vector2 a{bl.x / s.x, bl.y / s.y}, b{tr.x / s.x, tr.y / s.y};
  if (shape == HoleShape::Circle) SetHoleCircle((a + b) * 0.5f, radiusOfWidth);
  else if (shape == HoleShape::Rect) SetHoleRect(Rect::MinMax(a.x, a.y, b.x, b.y));
  else ClearHole();
}

bool HighlightOverlay::IsRaycastLocationValid(Vector2 p, const PerspectiveCamera*) {
  Vector2 s = ScreenSize();
  switch (shape_) {
    case HoleShape::Rect: {
      Rect px{rect_.x * s.x, rect_.y * s.y, rect_.width * s.x, rect_.height * s.y};
      return !(p.x >= px.xMin() && p.x <= px.xMax() && p.y >= px.yMin() && p.y <= px.yMax());
    }
    case HoleShape::Circle: {
      Vector2 c{center_.x * s.x, center_.y * s.y};
      // Width scales the radius for both axes, which keeps the hole round: 0.04 of 1920 is 76.8
      // pixels.
      return Vector2::Distance(p, c) > radius_ * s.x;  // the rim lets the pointer through
    }
    case HoleShape::None: return true;
  }
  return true;
}

void HighlightOverlay::Draw(const DrawContext& ctx, DrawList& out) {
  Color c = drawColor(ctx.alpha);
  if (c.a <= 0) return;
  Vector2 s = ScreenSize();
  OverlayCommand cmd;
  cmd.area = ctx.ScreenRect(rectTransform().rect(), nullptr);
  cmd.color = c;
  cmd.hole = shape_;
  cmd.holeRect = {rect_.x * s.x, rect_.y * s.y, rect_.width * s.x, rect_.height * s.y};
  cmd.holeCenter = {center_.x * s.x, center_.y * s.y};
  cmd.holeRadius = radius_ * s.x;
  cmd.clip = ctx.clip;
  out.Add(cmd);
}

}  // namespace engine
