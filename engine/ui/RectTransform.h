#pragma once
// A Transform for UI: a rectangle placed against its parent's rectangle by anchors, a pivot, a size delta
// and an anchored position. Canvas space has y up; a rectangle's local coordinates are relative to its pivot.
// The rectangle is recomputed only after something it depends on changed (its own values, its parent's
// size, a re-parenting); the Transform's local position follows it (the pivot's place in the parent).
//
// Sections: presets, RectTransform, change counter

#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Mask;
class LayoutGroup;
class ContentSizeFitter;
class Selectable;

// ---- presets

// Anchor placements; BottomStretch moves the anchored position only.
enum class AnchorPreset {
  TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottonCenter, BottomRight,
  BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter, HorStretchTop, HorStretchMiddle,
  HorStretchBottom, StretchAll
};
// Pivot placements, in the order of the first nine anchor presets.
enum class PivotPreset { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight };

// ---- RectTransform

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;  // the pivot relative to its anchor reference point
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  Vector2 offsetMin() const;         // lower-left corner relative to the lower-left anchor
  Vector2 offsetMax() const;         // upper-right corner relative to the upper-right anchor
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);  // keeps the pivot where it is
  void SetAnchor(AnchorPreset preset, Vector2 offset = {});  // anchored position, then the preset's anchors
  void SetPivot(PivotPreset preset);

  Rect rect() const;                                 // local to the pivot, in canvas units
  Vector2 size() const { return rect().size(); }
  void GetWorldCorners(Vector3 corners[4]) const;    // bottom-left, top-left, top-right, bottom-right
  RectTransform* parentRect() const;                 // the parent when it is a RectTransform

  // Parent size for a rectangle without a RectTransform parent (a root canvas sets its screen size).
  void SetRootSize(Vector2 size);
  bool isLayoutDirty() const { return layoutDirty_; }  // layout components here must run again
  void MarkLayoutDirty();                              // this node's layout (and its parent's) runs again
  void ClearLayoutDirty() { layoutDirty_ = false; }
  // Placement by a layout group: no re-layout of the parent is requested.
  void SetDrivenPlacement(Vector2 anchors, Vector2 anchoredPosition, Vector2 sizeDelta);
  uint64_t rectVersion() const { return rectVersion_; }  // bumped when the computed size changes

  // The UI components on this object, gathered by the UI pass when the object's components change.
  struct Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Selectable* selectable = nullptr;
    bool hasFilter = false;
    bool hitsBelow = true;  // the last UI walk found something to hit here or below (true until walked)
    size_t count = ~size_t{0};
    const void* last = nullptr;
  };
  Parts& uiParts() const { return parts_; }
  bool uiPartsCurrent() const;  // gathered since the object's components last changed
  // Reports a change here to the UI's counters: as a hit entry change when something here or below can be
  // hit, or (sizeAffected) when the parent lays its children out by size; as a layout change otherwise.
  void MarkChangedHere(bool sizeAffected);

 protected:
  void OnTransformChanged() override;
  void OnHierarchyChanged() override;
  void OnActiveSelfChanged() override;

 private:
  void Ensure() const;
  void MarkRectDirty();
  void Changed(bool sizeAffected);

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_{};
  Vector2 rootSize_{0, 0};
  mutable Rect rect_{};
  mutable Vector2 lastWrittenLocal_{};
  mutable bool rectDirty_ = true;
  mutable bool posDirty_ = true;
  Transform* lastParent_ = nullptr;
  mutable bool writing_ = false;
  mutable bool layoutDirty_ = true;
  mutable uint64_t rectVersion_ = 0;
  mutable Parts parts_;
};

// ---- change counter

// Bumped by any change that can alter what the UI draws or where it can be hit; frame caches compare it.
uint64_t UiChangeVersion();
void MarkUiChanged();
// The part of those changes that can alter the layout or where the UI can be hit: a look-only change
// (a colour, a tint, a sprite, a fill, a fade, a text no layout follows) leaves it, so hit-tests skip the walk.
uint64_t UiShapeVersion();
void MarkUiLookChanged();  // bumps UiChangeVersion alone
// The part of the shape changes that can move or alter a hit entry: a rectangle with nothing to hit in
// it that moves, or changes size where no layout follows its size, leaves it (a coin in flight, a gauge's
// fill), so a hit-test does not walk again for it.
uint64_t UiHitVersion();
void MarkUiLayoutChanged();  // bumps UiChangeVersion and UiShapeVersion, not UiHitVersion

}  // namespace engine
