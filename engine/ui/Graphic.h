#pragma once
// What a UI element draws, and whether a pointer can hit it. Sections: DrawContext, RaycastFilter,
// Graphic, Image.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Projection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class FontLibrary;

// ---- DrawContext

// A 2-D affine map from a rectangle's local space to screen pixels.
struct Affine2 {
  Vector2 origin, ax{1, 0}, ay{0, 1};
  Vector2 Apply(Vector2 p) const { return origin + ax * p.x + ay * p.y; }
  Affine2 Then(Vector3 localPos, float rotationDeg, Vector2 scale) const;  // this map after a child's placement
  Vector2 Inverse(Vector2 screen) const;                                   // screen point back to local
};

// Where and how a graphic draws this frame.
struct DrawContext {
  Affine2 toScreen;              // the graphic's local space to screen pixels
  float alpha = 1;               // canvas groups multiplied
  std::optional<Rect> clip;      // masks above it
  FontLibrary* fonts = nullptr;
  Rect ScreenRect(const Rect& local, float* rotationDeg) const;  // axis rect about its centre plus rotation
};

// ---- RaycastFilter

// Implemented by a component beside a graphic to let pointers through some of its points.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  // True when the point hits (and so blocks); the camera is the canvas's (null for an overlay canvas).
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const PerspectiveCamera* eventCamera) = 0;
};

// ---- Graphic

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c);
  Color tint() const { return tint_; }  // set by a selectable's colour block, multiplied with the colour
  void SetTint(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);
  RectTransform& rectTransform() const;

  void OnEnable() override { Switched(); }
  void OnDisable() override { Switched(); }
  virtual void Draw(const DrawContext& ctx, DrawList& out) = 0;  // appends this frame's commands
  virtual void Layout() {}                                        // text and similar: refresh before drawing

 protected:
  Color drawColor(float alpha) const;  // colour × tint × alpha
  void Switched();                     // enabled or disabled: what it changes besides the look
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

// ---- Image

enum class ImageType { Simple, Filled };

// A sprite by name (a missing picture draws as a named box) or, without a name, a plain coloured panel.
class Image : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name);
  ImageType type() const { return type_; }
  void SetType(ImageType t);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; shown only for a filled image
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);
  bool showLabel = true;  // the name label on a box drawn for a missing picture

  void Draw(const DrawContext& ctx, DrawList& out) override;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine
