#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Box(Rect rect, Color color, bool filled) {
  BoxCommand b;
  b.rect = rect;
  b.color = color;
  b.filled = filled;
  commands_.push_back(b);
}

SpriteCommand& DrawList::Sprite(std::string name, Rect rect, Color color) {
  SpriteCommand s;
  s.sprite = std::move(name);
  s.rect = rect;
  s.color = color;
  commands_.push_back(std::move(s));
  return std::get<SpriteCommand>(commands_.back());
}

void DrawList::Append(const DrawList& other) {
  commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
}

}  // namespace engine
