/*
 * Resolves a rectangle lazily from its parent's rectangle, anchors, pivot, size delta and anchored
 * position. Setters store a value, mark what it affects and report the change; Ensure does the
 * arithmetic at the next read, parents first, and writes the local position. That position can
 * also be written from outside, so Ensure compares it with the one it last wrote and takes over a
 * difference. Three global counters tell readers how far a change reaches.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// A change of look moves the first counter, a change of layout the first two and a full change all
// three, so a result kept against the hit counter survives the lesser changes.
uint64_t uiChangeCounter = 1;
uint64_t uiShapeCounter = 1;
uint64_t uiHitCounter = 1;

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

uint64_t UiChangeVersion() { return uiChangeCounter; }
void MarkUiChanged() {
  ++uiChangeCounter;
  ++uiShapeCounter;
  ++uiHitCounter;
}
uint64_t UiShapeVersion() { return uiShapeCounter; }
void MarkUiLookChanged() { ++uiChangeCounter; }
uint64_t UiHitVersion() { return uiHitCounter; }
void MarkUiLayoutChanged() {
  ++uiChangeCounter;
  ++uiShapeCounter;
}

// The recorded parts hold while the component count and the last component are the same as when
// they were recorded.
bool RectTransform::uiPartsCurrent() const {
  const auto& comps = gameObject()->components();
  return parts_.count == comps.size() && parts_.last == (comps.empty() ? nullptr : comps.back().get());
}

// A change here reaches a hit entry when something here or below can be hit (as the last walk found it:
// whatever could make that stale, a graphic enabled, a child added, counts as a full change itself), or,
// for a change of size, when the parent lays its children out by their sizes.
void RectTransform::MarkChangedHere(bool sizeAffected) {
  bool reaches = !uiPartsCurrent() || parts_.hitsBelow;
  if (!reaches && sizeAffected) {
    RectTransform* p = parentRect();
    reaches = !p || !p->uiPartsCurrent() || p->parts_.layout || p->parts_.fitter;
  }
  if (reaches) MarkUiChanged();
  else MarkUiLayoutChanged();
}

// Asked on every rectangle of every UI walk: an exact type check first, the cast only for other transforms.
RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  if (p && typeid(*p) == typeid(RectTransform)) return static_cast<RectTransform*>(p);
  return dynamic_cast<RectTransform*>(p);
}

void RectTransform::Ensure() const {
  RectTransform* p = parentRect();
  // A local position written from outside (SetLocalPosition, re-parenting) moves the anchored position.
  if (p && !writing_) {
    Vector3 lp = localPosition();
    if (lp.x != lastWrittenLocal_.x || lp.y != lastWrittenLocal_.y) {
      Rect pr = p->rect();
      // The reference lies the pivot's share of the way between the anchors: a parent spanning
      // -100 to 100 with anchors 0 and 1 and pivot 0.25 gives -50. The local position minus that
      // is the anchored position.
      Vector2 ref = Vector2{pr.x, pr.y} + Vector2::Scale(pr.size(), Lerp2(anchorMin_, anchorMax_, pivot_));
      anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
      lastWrittenLocal_ = {lp.x, lp.y};
    }
  }
  if (!rectDirty_ && !posDirty_) return;
  Rect pr = p ? p->rect() : Rect{-rootSize_.x * 0.5f, -rootSize_.y * 0.5f, rootSize_.x, rootSize_.y};
  if (rectDirty_) {
    // A parent 200 wide, anchors 0 to 1 and a size delta of -20 give 180; with equal anchors the
    // size delta is the size.
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    Rect r{-pivot_.x * w, -pivot_.y * h, w, h};
    if (r.width != rect_.width || r.height != rect_.height) {
      ++rectVersion_;
      layoutDirty_ = true;
    }
    rect_ = r;
    rectDirty_ = false;
  }
  posDirty_ = false;
  if (!p) return;
  Vector2 ref = Vector2{pr.x, pr.y} + Vector2::Scale(pr.size(), Lerp2(anchorMin_, anchorMax_, pivot_));
  Vector2 local = ref + anchoredPosition_;
  Vector3 lp = localPosition();
  lastWrittenLocal_ = local;
  if (lp.x != local.x || lp.y != local.y) {
    // Keeps this write from being taken for an outside one, here or in OnTransformChanged.
    writing_ = true;
    const_cast<RectTransform*>(this)->SetLocalPosition({local.x, local.y, lp.z});
    writing_ = false;
  }
}

Rect RectTransform::rect() const {
  Ensure();
  return rect_;
}

Vector2 RectTransform::anchoredPosition() const {
  Ensure();
  return anchoredPosition_;
}

void RectTransform::MarkRectDirty() {
  if (rectDirty_) return;  // a dirty rectangle's descendants are dirty already
  rectDirty_ = true;
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->MarkRectDirty();
}

void RectTransform::MarkLayoutDirty() {
  layoutDirty_ = true;
  if (RectTransform* p = parentRect()) p->layoutDirty_ = true;
  MarkChangedHere(true);
}

void RectTransform::Changed(bool sizeAffected) {
  if (sizeAffected) {
    MarkRectDirty();
    MarkLayoutDirty();  // reports the change
  } else {
    MarkChangedHere(false);
    // Children are placed relative to this node, so a move leaves their rectangles valid and only
    // the position is resolved again.
    posDirty_ = true;
  }
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  // Takes over a pending outside move while the old anchors still apply; against the new ones the
  // same local position would give another anchored position. SetAnchorMax and SetPivot need the
  // same order.
  Ensure();
  anchorMin_ = v;
  Changed(true);
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  Ensure();
  anchorMax_ = v;
  Changed(true);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}
void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  Ensure();
  pivot_ = v;
  Changed(true);
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  Ensure();
  sizeDelta_ = v;
  Changed(true);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Comes before the comparison here, as an outside write may have outdated the stored value.
  Ensure();
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Changed(false);
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
  // Moves the lower-left edges and holds the upper-right ones. Size 100, pivot 0.5 and position 0
  // span -50 to 50; a new minimum of -30 gives d = 20, size 80 and position 10, which spans -30 to
  // 50.
  Vector2 d = v - offsetMin();
  SetSizeDelta(sizeDelta_ - d);
  SetAnchoredPosition(anchoredPosition() + Vector2::Scale(d, Vector2::one() - pivot_));
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition(anchoredPosition() + Vector2::Scale(d, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : rootSize_;
  Vector2 sd = sizeDelta_;
  // Inverts the width formula in Ensure: 300 wide in a parent of 400 with anchors 0 to 1 needs a
  // size delta of -100.
  if (axis == Axis::Horizontal) sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

// The size delta is kept, so under StretchAll a delta of 100 makes the rectangle 100 larger than
// its parent on that axis.
void RectTransform::SetAnchor(AnchorPreset preset, Vector2 offset) {
  SetAnchoredPosition(offset);
  auto set = [this](float x0, float y0, float x1, float y1) { SetAnchors({x0, y0}, {x1, y1}); };
  switch (preset) {
    case AnchorPreset::TopLeft: set(0, 1, 0, 1); break;
    case AnchorPreset::TopCenter: set(0.5f, 1, 0.5f, 1); break;
    case AnchorPreset::TopRight: set(1, 1, 1, 1); break;
    case AnchorPreset::MiddleLeft: set(0, 0.5f, 0, 0.5f); break;
    case AnchorPreset::MiddleCenter: set(0.5f, 0.5f, 0.5f, 0.5f); break;
    case AnchorPreset::MiddleRight: set(1, 0.5f, 1, 0.5f); break;
    case AnchorPreset::BottomLeft: set(0, 0, 0, 0); break;
    case AnchorPreset::BottonCenter: set(0.5f, 0, 0.5f, 0); break;
    case AnchorPreset::BottomRight: set(1, 0, 1, 0); break;
    case AnchorPreset::BottomStretch: break;
    case AnchorPreset::VertStretchLeft: set(0, 0, 0, 1); break;
    case AnchorPreset::VertStretchRight: set(1, 0, 1, 1); break;
    case AnchorPreset::VertStretchCenter: set(0.5f, 0, 0.5f, 1); break;
    case AnchorPreset::HorStretchTop: set(0, 1, 1, 1); break;
    case AnchorPreset::HorStretchMiddle: set(0, 0.5f, 1, 0.5f); break;
    case AnchorPreset::HorStretchBottom: set(0, 0, 1, 0); break;
    case AnchorPreset::StretchAll: set(0, 0, 1, 1); break;
  }
}

void RectTransform::SetPivot(PivotPreset preset) {
  // Indexed by the preset's value, so the order here must match the enum; values outside the table
  // are ignored.
  static constexpr Vector2 kPivots[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
  int i = static_cast<int>(preset);
  if (i >= 0 && i < 9) SetPivot(kPivots[i]);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::SetRootSize(Vector2 size) {
  if (size == rootSize_) return;
  rootSize_ = size;
  Changed(true);
}

void RectTransform::SetDrivenPlacement(Vector2 anchors, Vector2 anchoredPosition, Vector2 sizeDelta) {
  Ensure();
  bool sized = !(anchors == anchorMin_) || !(anchors == anchorMax_) || !(sizeDelta == sizeDelta_);
  bool moved = !(anchoredPosition == anchoredPosition_);
  if (!sized && !moved) return;
  anchorMin_ = anchorMax_ = anchors;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  MarkUiChanged();
  if (sized) {
    MarkRectDirty();
    // Marks this node but not its parent, as MarkLayoutDirty would, so the layout that places it
    // is not asked to run again.
    layoutDirty_ = true;
  }
  posDirty_ = true;
}

void RectTransform::OnTransformChanged() {
  // No dirty flag is needed: the next Ensure notices the new local position by comparison.
  if (!writing_) MarkChangedHere(false);
}

// A parent's layout places only its active children; a deactivated graphic reports itself.
void RectTransform::OnActiveSelfChanged() { MarkChangedHere(true); }

void RectTransform::OnHierarchyChanged() {
  MarkUiChanged();
  layoutDirty_ = true;
  // A new parent changes the size and reference the anchors work from; other hierarchy changes
  // leave the rectangle valid.
  if (parent() != lastParent_) {
    lastParent_ = parent();
    MarkRectDirty();
  }
}

}  // namespace engine
