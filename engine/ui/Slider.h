#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider; a fill and a
// handle rectangle follow the value.

#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v);                 // clamped (and rounded for whole numbers); notifies on change
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  Direction direction = Direction::LeftToRight;
  RectTransform* fillRect = nullptr;      // stretched from the start to the value
  RectTransform* handleRect = nullptr;    // placed at the value
  UiEvent<float> onValueChanged;

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(const UiPointerEvent& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace engine
