/*
 * Maps UI rectangles to the screen and turns an Image into draw commands. Affine2 carries the
 * accumulated transform, DrawContext uses it to get a screen rectangle plus a rotation, and
 * Image::Draw picks a plain box or a sprite command from these. Setters skip equal values and then
 * mark either the look alone or, where hits are affected, the wider UI state.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// ---- Affine2

Affine2 Affine2::Then(Vector3 p, float rotationDeg, Vector2 s) const {
  // Composes a child's placement onto this transform: its position goes through the current axes,
  // then the axes are turned and scaled. At 90 degrees and scale 1 the new x axis is the old y
  // axis, and the new y axis is the old x axis negated.
  Affine2 out;
  out.origin = Apply({p.x, p.y});
  if (rotationDeg == 0) {
    out.ax = ax * s.x;
    out.ay = ay * s.y;
  } else {
    float r = rotationDeg * Mathf::Deg2Rad, c = std::cos(r), n = std::sin(r);
    out.ax = (ax * c + ay * n) * s.x;
    out.ay = (ax * -n + ay * c) * s.y;
  }
  return out;
}

Vector2 Affine2::Inverse(Vector2 screen) const {
  float det = ax.x * ay.y - ay.x * ax.y;
  // Axes that are collapsed or parallel, as with a zero scale, have no inverse; the result is then
  // a default point.
  if (std::fabs(det) < 1e-12f) return {};
  Vector2 d = screen - origin;
  // Solves the two axis equations by Cramer's rule. With axes (2, 0) and (0, 2), origin (10, 10)
  // and screen point (30, 50), it gives (10, 20).
  return {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
}

Rect DrawContext::ScreenRect(const Rect& local, float* rotationDeg) const {
  Vector2 c = toScreen.Apply(local.center());
  // The rectangle is the unrotated box about the mapped centre; axis lengths are positive, so a
  // mirrored scale does not show in the size.
  float w = local.width * toScreen.ax.magnitude(), h = local.height * toScreen.ay.magnitude();
  // An x axis pointing straight right gives exactly 0, which Image::Draw relies on when it
  // compares with 0.
  if (rotationDeg)
    *rotationDeg = (toScreen.ax.y == 0 && toScreen.ax.x >= 0) ? 0 : std::atan2(toScreen.ax.y, toScreen.ax.x) * Mathf::Rad2Deg;
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

// ---- Graphic

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  MarkUiLookChanged();
}
void Graphic::SetTint(Color c) {
  if (c == tint_) return;
  tint_ = c;
  MarkUiLookChanged();
}
void Graphic::SetRaycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  MarkUiChanged();
}
RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

// One nothing can hit changes hit entries only as a change of its rectangle's size would.
void Graphic::Switched() {
  auto* rect = raycastTarget_ ? nullptr : dynamic_cast<RectTransform*>(&transform());
  if (rect) rect->MarkChangedHere(true);
  else MarkUiChanged();
}

Color Graphic::drawColor(float alpha) const {
  Color c = color_ * tint_;
  c.a *= alpha;
  return c;
}

// ---- Image

void Image::SetSprite(std::string name) {
  if (name == sprite_) return;
  sprite_ = std::move(name);
  MarkUiLookChanged();
}
void Image::SetType(ImageType t) {
  if (t == type_) return;
  type_ = t;
  MarkUiLookChanged();
}
void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full gauge counts as no change.
  amount = Mathf::Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  MarkUiLookChanged();
}
void Image::SetFillMethod(FillMethod m) {
  if (m == fillMethod_) return;
  fillMethod_ = m;
  MarkUiLookChanged();
}
void Image::SetFillOrigin(int origin) {
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  MarkUiLookChanged();
}
void Image::SetFillClockwise(bool on) {
  if (on == fillClockwise_) return;
  fillClockwise_ = on;
  MarkUiLookChanged();
}

void Image::Draw(const DrawContext& ctx, DrawList& out) {
  Color c = drawColor(ctx.alpha);
  if (c.a <= 0) return;
  float rotation = 0;
  Rect r = ctx.ScreenRect(rectTransform().rect(), &rotation);
  if (r.width <= 0 || r.height <= 0) return;
  bool filled = type_ == ImageType::Filled;
  if (filled && fillAmount_ <= 0) return;
  // The box command below is given no rotation and no radial fill, so images needing either take
  // the sprite path even without a sprite.
  if (sprite_.empty() && rotation == 0 && (!filled || fillMethod_ != FillMethod::Radial360)) {
    // A plain panel: a gauge without a picture fills part of its box.
    if (filled && fillMethod_ == FillMethod::Horizontal) {
      float w = r.width * fillAmount_;
      // Origin 1 fills from the right: a box 200 wide at 0.25 keeps its last 50 units. Other
      // origins fill from the left.
      r = {fillOrigin_ == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
    } else if (filled) {
      float h = r.height * fillAmount_;
      r = {r.x, fillOrigin_ == 1 ? r.yMax() - h : r.y, r.width, h};
    }
    BoxCommand box{r, c, true, 1, ctx.clip};
    out.Add(box);
    return;
  }
  SpriteCommand s;
  s.sprite = sprite_;
  s.rect = r;
  s.color = c;
  s.rotation = rotation;
  s.showLabel = showLabel && !sprite_.empty();
  // Fill settings are passed on only for the Filled type; otherwise the command keeps its
  // defaults.
  if (filled) {
    s.fillAmount = fillAmount_;
    s.fillMethod = fillMethod_;
    s.fillOrigin = fillOrigin_;
    s.fillClockwise = fillClockwise_;
  }
  s.clip = ctx.clip;
  out.Add(std::move(s));
}

}  // namespace engine
