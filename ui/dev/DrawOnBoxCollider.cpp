/*
 * Draws a screen-space rectangle around a box collider, as an outline or filled. While enabled it
 * listens to the UI system's field drawing, and each call projects the collider's corners and adds
 * one box to the draw list.
 */
#include "ui/dev/DrawOnBoxCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

void DrawOnBoxCollider::OnEnable() {
  boxCollider = boxColliderToDrawOn ? boxColliderToDrawOn->GetComponent<engine::BoxCollider>() : nullptr;
  // The listener holds a Ref and tests it, so a call after the component is gone does nothing.
  engine::Ref<DrawOnBoxCollider> self = this;
  listener_ = engine::UiSystem::Get().onDrawField.AddListener(
      [self](const engine::PerspectiveCamera& camera, engine::DrawList& list) {
        if (self) self->DrawGizmos(camera, list);
      });
}

void DrawOnBoxCollider::OnDisable() {
  if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->onDrawField.RemoveListener(listener_);
  listener_ = 0;
}

void DrawOnBoxCollider::DrawGizmos(const engine::PerspectiveCamera& camera, engine::DrawList& list) const {
  if (!boxCollider || !draw) return;
  const engine::Transform& at = boxCollider->transform();
  const engine::Vector3 centre = boxCollider->center(), half = boxCollider->size() * 0.5f;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs: i = 5 gives +x, -y, +z.
    const engine::Vector3 corner{centre.x + (i & 1 ? half.x : -half.x), centre.y + (i & 2 ? half.y : -half.y),
                                 centre.z + (i & 4 ? half.z : -half.z)};
    const engine::Vector3 screen = camera.WorldToScreenPoint(at.TransformPoint(corner));
    // A corner at or behind the camera has no usable projection, so the whole box is skipped.
    if (screen.z <= 0) return;
    // The first corner seeds the bounds; otherwise the starting zeros would stretch the box to the
    // screen's origin.
    minX = i ? std::min(minX, screen.x) : screen.x;
    maxX = i ? std::max(maxX, screen.x) : screen.x;
    minY = i ? std::min(minY, screen.y) : screen.y;
    maxY = i ? std::max(maxY, screen.y) : screen.y;
  }
  engine::BoxCommand box;
  box.rect = {minX, minY, maxX - minX, maxY - minY};
  box.color = engine::Color{0, 1, 0, colorTransparency};
  box.filled = drawStates == DrawStates::DrawCube;
  box.outlineWidth = 2;
  list.Add(box);
}
