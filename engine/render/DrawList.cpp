/*
 * Builds the ordered command vector, by appending single commands or joining whole lists.
 */
#include "engine/render/DrawList.h"

#include <iterator>
#include <utility>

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
  // The reference points into the vector, so it holds only until the list is next changed.
  return std::get<SpriteCommand>(commands_.back());
}

void DrawList::Append(const DrawList& other) {
  commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
}

void DrawList::Append(DrawList&& other) {
  if (commands_.empty()) {
    // Swapping takes over the whole buffer without moving single commands.
    commands_.swap(other.commands_);
  } else {
    commands_.insert(commands_.end(), std::make_move_iterator(other.commands_.begin()),
                     std::make_move_iterator(other.commands_.end()));
  }
  // Moving elements leaves emptied commands behind; this removes them.
  other.commands_.clear();
}

}  // namespace engine
