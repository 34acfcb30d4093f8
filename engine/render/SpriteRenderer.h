#pragma once
// A model on the field drawn as a camera-facing sprite: picture by name (a named box without art), tint,
// alpha and flash for the material effects, size in world units and the pivot at the object's position.
// Lower sorting orders draw first; within one order, far to near.
//
// Material slots stand for the model's materials, found by name: each has a colour and named float
// properties. The draw combines them: a Multiply slot multiplies the tint and alpha by its colour, an
// Overlay slot lays its alpha over the sprite as a flash toward white (at alpha 0 it leaves it unchanged).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Billboards.h"

namespace engine {

// One material slot of a sprite.
struct SpriteMaterial {
  enum class Blend { Multiply, Overlay };
  std::string name;
  Blend blend = Blend::Multiply;
  Color color = Color::white();
  std::vector<std::pair<std::string, float>> floats;  // named float properties, in the order first set

  float GetFloat(std::string_view property, float fallback = 0) const;  // fallback when it has none
  void SetFloat(std::string_view property, float value);                // adds the property when missing
  bool HasFloat(std::string_view property) const;
};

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
  std::vector<SpriteMaterial> materials;  // the model's materials; none by default

  SpriteMaterial* FindMaterial(std::string_view name);  // the first slot of that exact name, or none

  void OnEnable() override;
  void OnDisable() override;
  WorldSprite ToWorldSprite() const;               // as the billboard pass sees it now
  virtual void AppendWorldSprites(std::vector<WorldSprite>& out) const { out.push_back(ToWorldSprite()); }
  static std::vector<SpriteRenderer*> Enabled();   // enabled and active ones, in the order they were enabled
  static void DrawAll(const PerspectiveCamera& camera, DrawList& out);
};

// Draws the live particles of the particle system on its object, each as this renderer's sprite at the
// particle's position, sized and coloured by it; at most the active quality preset's particle budget.
class ParticleSpriteRenderer : public SpriteRenderer {
 public:
  void AppendWorldSprites(std::vector<WorldSprite>& out) const override;
};

}  // namespace engine
