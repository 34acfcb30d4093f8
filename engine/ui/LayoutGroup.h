#pragma once
// Automatic placement of children (horizontal, vertical, grid) and a size that follows the content.
// A group arranges its active children when its node is marked dirty: its size, its children or a child's
// size or text changed. After changing a field of a group or fitter later on, call SetDirty().
//
// Sections: LayoutGroup, HorizontalOrVerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter, LayoutUtility

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- LayoutGroup

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void SetDirty();                          // arranges again at the next UI pass
  virtual Vector2 PreferredSize() = 0;      // the size its children want, padding included
  virtual void Arrange() = 0;               // places the children now
  std::vector<RectTransform*> LayoutChildren() const;  // active RectTransform children in order
  RectTransform& rectTransform() const { return static_cast<RectTransform&>(transform()); }
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  uint64_t arrangedChildren = 0;            // signature of the children last arranged (the UI pass)

 protected:
  Vector2 AlignmentFactor() const;          // 0, 0.5 or 1 per axis (x from the left, y from the top)
  static void PlaceTopLeft(RectTransform& child, Vector2 topLeft, Vector2 size);
};

// ---- HorizontalOrVerticalLayoutGroup

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;        // sizes children to their preferred size
  bool childForceExpandWidth = false, childForceExpandHeight = false;  // spreads spare room over children
  Vector2 PreferredSize() override;
  void Arrange() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  Vector2 ChildSize(RectTransform& child) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// ---- GridLayoutGroup

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Vector2 PreferredSize() override;
  void Arrange() override;

 private:
  void Grid(int count, int& columns, int& rows) const;
};

// ---- ContentSizeFitter

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetDirty();
  void Apply();  // sets the rectangle's size to its content's preferred size (the UI pass)
  void OnEnable() override { SetDirty(); }
};

// ---- LayoutUtility

namespace LayoutUtility {
// What a rectangle wants to be: a layout group's or a label's preferred size, else its current size.
Vector2 GetPreferredSize(RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
