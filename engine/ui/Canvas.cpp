/*
 * Fits a root canvas to the screen and holds the switches of canvas groups. UpdateForScreen turns
 * the screen size into a scale factor, gives the root rectangle its size in canvas units, then
 * places it in pixel space or on a plane before the camera. Setters leave early on an equal value,
 * so the UI is marked only for real changes.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace engine {

// No camera is known yet, so a camera-mode canvas is laid out as an overlay until UpdateForScreen
// is called with one.
void Canvas::Awake() {
  UpdateForScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, std::nullopt);
}

RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  // Keeps climbing after a hit, so the last canvas found is the topmost; with none above, the
  // result is this one.
  Canvas* top = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) top = c;
  return top;
}

void Canvas::UpdateForScreen(Vector2 screen, const std::optional<PerspectiveCamera>& camera) {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  // A nested canvas stops here and keeps its own stored screen size and scale untouched.
  if (!rt || !isRootCanvas()) return;
  float s = scaler.ScaleFactor(screen);
  if (!(screen == screen_) || s != scale_) MarkUiChanged();
  screen_ = screen;
  scale_ = s;
  camera_ = renderMode == RenderMode::ScreenSpaceCamera ? camera : std::nullopt;
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetRootSize(screen / s);

  Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
  Quaternion rot = Quaternion::identity();
  Vector3 scl{s, s, 1};
  if (camera_) {
    // Plane at planeDistance, facing the camera, filling its view.
    float visibleHeight = 2 * planeDistance * std::tan(camera_->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // World units per canvas unit. A 60 degree view at distance 100 is about 115.5 high; over 1080
    // canvas units that gives about 0.107. A zero screen height falls back to 1 to avoid dividing
    // by zero.
    float unit = screen.y > 0 ? visibleHeight / (screen.y / s) : 1;
    pos = camera_->position + camera_->forward() * planeDistance;
    rot = camera_->rotation;
    scl = {unit, unit, unit};
  }
  if (!(rt->localPosition() == pos)) rt->SetLocalPosition(pos);
  if (!(rt->localRotation() == rot)) rt->SetLocalRotation(rot);
  if (!(rt->localScale() == scl)) rt->SetLocalScale(scl);
}

void CanvasGroup::SetAlpha(float a) {
  if (a == alpha_) return;
  alpha_ = a;
  MarkUiLookChanged();
}
void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  MarkUiLookChanged();
}
void CanvasGroup::SetBlocksRaycasts(bool on) {
  if (on == blocksRaycasts_) return;
  blocksRaycasts_ = on;
  MarkUiChanged();
}
void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (on == ignoreParentGroups_) return;
  ignoreParentGroups_ = on;
  MarkUiChanged();
}

}  // namespace engine
