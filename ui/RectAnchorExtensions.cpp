/*
 * Places UI rectangles by edge insets and by presets. TranSystem applies both in a fixed order
 * when enabled, and WorldCentre depends on RefreshPlacement having updated the parents first.
 */
#include "ui/RectAnchorExtensions.h"

#include <vector>

#include "engine/core/GameObject.h"

void RectAnchorExtensions::SetLeft(engine::RectTransform& rt, float left) {
  rt.SetOffsetMin({left, rt.offsetMin().y});
}
void RectAnchorExtensions::SetRight(engine::RectTransform& rt, float right) {
  // The maximum offset grows outwards from the anchor, so an inset of 20 is stored as -20; SetTop
  // does the same for Y.
  rt.SetOffsetMax({-right, rt.offsetMax().y});
}
void RectAnchorExtensions::SetTop(engine::RectTransform& rt, float top) { rt.SetOffsetMax({rt.offsetMax().x, -top}); }
void RectAnchorExtensions::SetBottom(engine::RectTransform& rt, float bottom) {
  rt.SetOffsetMin({rt.offsetMin().x, bottom});
}
void RectAnchorExtensions::SetAll(engine::RectTransform& rt, float left, float right, float top, float bottom) {
  SetLeft(rt, left);
  SetRight(rt, right);
  SetTop(rt, top);
  SetBottom(rt, bottom);
}

void RectAnchorExtensions2::SetAnchor(engine::RectTransform& rect, AnchorPresets preset, float offsetX, float offsetY) {
  rect.SetAnchor(preset, {offsetX, offsetY});
}

void RectAnchorExtensions2::SetPivot(engine::RectTransform& rect, PivotPresets preset) { rect.SetPivot(preset); }

void TranSystem::OnEnable() {
  // On a plain Transform the cast gives null and the component does nothing.
  if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(&transform());
  if (!rect_) return;
  RectAnchorExtensions::SetAll(*rect_, 0, 0, 0, 0);
  RectAnchorExtensions2::SetAnchor(*rect_, anchorPresets);
  RectAnchorExtensions2::SetPivot(*rect_, pivotPresets);
  // Size and position come last because they are other views of the same edge offsets; zeroing the
  // edges afterwards would wipe them.
  rect_->SetSizeDelta(RectTranSize);
  rect_->SetAnchoredPosition({RectTranPos.x, RectTranPos.y});
}

void RectAnchorExtensions::RefreshPlacement(engine::Transform& t) {
  std::vector<engine::RectTransform*> chain;
  for (engine::Transform* at = &t; at; at = at->parent())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(at)) chain.push_back(rect);
  // The chain was collected from child to root, so it is walked backwards: a rectangle depends on
  // its parent's. rect() is called for the update, and its result is dropped.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->rect();
}

engine::Vector3 RectAnchorExtensions::WorldCentre(engine::RectTransform& rt) {
  RefreshPlacement(rt);
  engine::Vector3 corners[4];
  rt.GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites: (0,0) and (100,40) give (50,20).
  return (corners[0] + corners[2]) * 0.5f;
}
