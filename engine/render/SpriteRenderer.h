#pragma once
// A model on the field drawn as a camera-facing sprite: picture by name (a named box without art), tint,
// alpha and flash for the material effects, size in world units and the pivot at the object's position.
// Lower sorting orders draw first; within one order, far to near.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Billboards.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string sprite;
  Color color = Color::white();   // tint
  float alpha = 1;                // material alpha
  float flash = 0;                // 0..1 toward white
  Vector2 size{1, 1};             // world units, times the object's scale
  Vector2 pivot{0.5f, 0.0f};      // feet on the ground
  float rotation = 0;             // degrees in the screen plane
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  WorldSprite ToWorldSprite() const;               // as the billboard pass sees it now
  static std::vector<SpriteRenderer*> Enabled();   // enabled and active ones, in the order they were enabled
  static void DrawAll(const PerspectiveCamera& camera, DrawList& out);
};

}  // namespace engine
