#pragma once
// A scroll view: content moved inside a viewport by dragging or the wheel, kept inside the viewport when
// clamped. Normalized positions run 0..1 (vertical: 1 shows the top of the content).

#include "engine/ui/Selectable.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };  // Elastic settles at once, like Clamped

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;       // null: its own rectangle
  bool horizontal = false, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float scrollSensitivity = 40;            // canvas units per wheel step
  UiEvent<Vector2> onValueChanged;         // the normalized position after a move

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  void StopMovement() {}                   // there is no inertia to stop
  void ScrollBy(Vector2 canvasDelta);      // moves the content (then clamps), notifies when it moved
  Rect viewRect() const;                   // the viewport in its own local space
  Rect contentBoundsInView() const;        // the content's rectangle in the viewport's local space

  void LateUpdate() override;              // keeps a resized content inside the viewport
  bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(const UiPointerEvent& e) override;

 private:
  RectTransform& view() const;
  Vector2 ClampOffset() const;             // the move that brings the content back inside
  float CanvasScale() const;
  Vector2 lastPosition_{-1, -1};
};

}  // namespace engine
