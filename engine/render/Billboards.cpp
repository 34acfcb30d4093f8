/*
 * One pass projects each pivot and keeps its depth, source index and screen point; after sorting,
 * a second pass turns the kept items into pixel rectangles.
 */
#include "engine/render/Billboards.h"

#include <algorithm>

namespace engine {

void DrawBillboards(const PerspectiveCamera& camera, const std::vector<WorldSprite>& sprites, DrawList& out) {
  struct Item {
    float depth;
    size_t index;
    Vector3 screen;
  };
  std::vector<Item> items;
  items.reserve(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    Vector3 s = camera.WorldToScreenPoint(sprites[i].position);
    if (s.z < camera.nearClip || s.z > camera.farClip) continue;
    items.push_back({s.z, i, s});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& it : items) {
    const WorldSprite& w = sprites[it.index];
    float ppu = camera.PixelsPerUnitAt(it.depth);
    Vector2 px = w.size * ppu;
    // The rectangle is shifted so that the pivot lands on the projected point: at 100 by 200
    // pixels with pivot (0.5, 0), it starts 50 left of it.
    SpriteCommand& cmd = out.Sprite(w.sprite, {it.screen.x - px.x * w.pivot.x, it.screen.y - px.y * w.pivot.y, px.x, px.y},
                                    w.tint);
    cmd.alpha = w.alpha;
    cmd.flash = w.flash;
    cmd.rotation = w.rotation;
  }
}

}  // namespace engine
