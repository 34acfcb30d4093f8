#pragma once
// The root of a UI tree and the group settings below it. A root canvas spans the screen: its rectangle is
// the screen divided by the scale factor (designed at 1920x1080 landscape, scaled with the screen size).
// An overlay canvas's world space is screen pixels (origin lower-left, y up); a camera canvas sits on a
// plane in front of the field camera and draws the same way.
//
// Sections: Canvas, CanvasGroup

#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Projection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- Canvas

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  CanvasScaler scaler;          // reference resolution 1920x1080, match width (0) to height (1)
  int sortingOrder = 0;         // higher draws later (on top) and is hit first
  float planeDistance = 100;    // camera mode: world distance of the canvas plane

  void Awake() override;
  RectTransform& rectTransform() const;
  bool isRootCanvas() const;                  // no canvas above it
  Canvas* rootCanvas();                       // the top canvas of this tree
  float scaleFactor() const { return scale_; }  // screen pixels per canvas unit
  Vector2 screenSize() const { return screen_; }
  // Sizes and places the root for the screen; the camera is used in camera mode (none: as overlay).
  void UpdateForScreen(Vector2 screen, const std::optional<PerspectiveCamera>& camera);
  // The camera conversions of this canvas go through (none for an overlay canvas).
  const PerspectiveCamera* worldCamera() const { return camera_ ? &*camera_ : nullptr; }

 private:
  Vector2 screen_{0, 0};
  float scale_ = 1;
  std::optional<PerspectiveCamera> camera_;
};

// ---- CanvasGroup

// Alpha, interactivity and raycast blocking for everything below it.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }  // false: pointers pass through its graphics
  void SetBlocksRaycasts(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);
  void OnEnable() override { MarkUiChanged(); }
  void OnDisable() override { MarkUiChanged(); }

 private:
  float alpha_ = 1;
  bool interactable_ = true, blocksRaycasts_ = true, ignoreParentGroups_ = false;
};

}  // namespace engine
