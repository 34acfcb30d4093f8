#pragma once
// Rectangle placement helpers: edge offsets, the anchor and pivot presets, and TranSystem, which lays its
// rectangle out from presets when enabled.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

using AnchorPresets = engine::AnchorPreset;
using PivotPresets = engine::PivotPreset;

class RectAnchorExtensions {
 public:
  static void SetLeft(engine::RectTransform& rt, float left);      // minimum offset X
  static void SetRight(engine::RectTransform& rt, float right);    // minus maximum offset X
  static void SetTop(engine::RectTransform& rt, float top);        // minus maximum offset Y
  static void SetBottom(engine::RectTransform& rt, float bottom);  // minimum offset Y
  static void SetAll(engine::RectTransform& rt, float left, float right, float top, float bottom);
  // Rectangles are placed lazily: brings the chain from the canvas down to t up to date before it is read.
  static void RefreshPlacement(engine::Transform& t);
  static engine::Vector3 WorldCentre(engine::RectTransform& rt);  // its centre in world space, placed first
};

class RectAnchorExtensions2 {
 public:
  // The anchored position first, then the preset's anchors (BottomStretch moves the position only).
  static void SetAnchor(engine::RectTransform& rect, AnchorPresets preset, float offsetX = 0, float offsetY = 0);
  static void SetPivot(engine::RectTransform& rect, PivotPresets preset);
};

class TranSystem : public engine::Component {
 public:
  AnchorPresets anchorPresets = AnchorPresets::MiddleCenter;
  PivotPresets pivotPresets = PivotPresets::MiddleCenter;
  engine::Vector3 RectTranPos;  // X and Y used
  engine::Vector2 RectTranSize{100, 100};

  void OnEnable() override;  // edges zeroed, then preset anchors and pivot, size and position

 private:
  engine::RectTransform* rect_ = nullptr;
};
