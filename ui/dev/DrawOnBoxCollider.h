#pragma once
// Development outline: draws a box collider over the field in green, filled or as an outline, so its extent
// can be checked on screen. Built only with IDLECATS_DEV_TOOLS; a player build has none.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/DrawList.h"
#include "engine/render/Projection.h"

class DrawOnBoxCollider : public engine::Component {
 public:
  enum class DrawStates { DrawCube, DrawWireCube };

  engine::Ref<engine::GameObject> boxColliderToDrawOn;
  float colorTransparency = 0.5f;  // alpha of the green
  bool draw = true;
  DrawStates drawStates = DrawStates::DrawCube;
  engine::Ref<engine::BoxCollider> boxCollider;  // found on boxColliderToDrawOn when enabled

  void OnEnable() override;   // finds the collider and joins the field's drawing
  void OnDisable() override;  // leaves it
  // The collider's box as seen by the camera: its screen bounds, filled or outlined; nothing without a
  // collider, with draw off, or when the box reaches behind the camera.
  void DrawGizmos(const engine::PerspectiveCamera& camera, engine::DrawList& list) const;

 private:
  int listener_ = 0;
};
