#pragma once
// Models on the field drawn as camera-facing sprites, far to near, with their material parameters.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Projection.h"

namespace engine {

// One model on the field as the renderer sees it.
struct WorldSprite {
  std::string sprite;
  Vector3 position;                 // world point of the pivot
  Vector2 size{1, 1};               // world units
  Vector2 pivot{0.5f, 0.0f};        // of the sprite rect (feet on the ground by default)
  Color tint = Color::white();
  float alpha = 1;
  float flash = 0;
  float rotation = 0;               // degrees, in the screen plane
};

// Projects the sprites and appends them far to near (ties keep their order); those behind the near plane
// or past the far plane are left out.
void DrawBillboards(const PerspectiveCamera& camera, const std::vector<WorldSprite>& sprites, DrawList& out);

}  // namespace engine
