#pragma once
// A darkening layer over its rectangle with one hole, rectangular or round, through which the highlighted
// control shows and pointers pass; outside the hole it takes every hit. The hole is given in fractions of
// the screen (0..1 from the lower-left corner); a round hole's radius is a fraction of the screen width.

#include "engine/ui/Graphic.h"

namespace engine {

class HighlightOverlay : public Graphic, public RaycastFilter {
 public:
  HighlightOverlay() { color_ = Color{0, 0, 0, 0.7f}; }
  HoleShape holeShape() const { return shape_; }
  void SetHoleRect(Rect normalized);                     // left, bottom, width, height
  void SetHoleCircle(Vector2 normalizedCenter, float radiusOfWidth);
  void ClearHole();
  // Cuts the hole around a rectangle's screen corners (round: a circle through its centre, radius `radiusOfWidth`).
  void SetHoleFromRect(const RectTransform& target, HoleShape shape, float radiusOfWidth = 0.04f);
  Rect holeRect() const { return rect_; }
  Vector2 holeCenter() const { return center_; }
  float holeRadius() const { return radius_; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const PerspectiveCamera* eventCamera) override;
  void Draw(const DrawContext& ctx, DrawList& out) override;

 private:
  Vector2 ScreenSize() const;
  HoleShape shape_ = HoleShape::None;
  Rect rect_;
  Vector2 center_;
  float radius_ = 0;
};

}  // namespace engine
