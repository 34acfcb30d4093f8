#pragma once
// One frame's draw commands in submission order (later commands draw on top). Everything is in screen
// pixels with the origin at the lower-left corner and y pointing up, the same space as world-to-screen
// points and pointer events; the SDL renderer flips it for the window.
//
// Sections: commands (box, sprite, text, overlay), DrawList

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// ---- commands

// A plain rectangle, filled or outlined.
struct BoxCommand {
  Rect rect;
  Color color = Color::white();
  bool filled = true;
  float outlineWidth = 1;      // pixels, when not filled
  std::optional<Rect> clip;    // visible part only (masks)
};

// How an image is partly filled (a gauge, a cool-down).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite by name; without art it draws as a named box (see SpriteRegistry).
struct SpriteCommand {
  std::string sprite;
  Rect rect;
  Color color = Color::white();  // tint, multiplied with the art; its alpha multiplies `alpha`
  float alpha = 1;               // material alpha
  float flash = 0;               // 0..1 blend toward white (hit flash)
  float rotation = 0;            // degrees about the rect centre, counter-clockwise
  float fillAmount = 1;          // 0..1 of the image shown
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;            // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;     // radial fill direction
  bool showLabel = true;         // name label on a box drawn for missing art
  std::optional<Rect> clip;
};

// One laid-out character of a text run; an inline sprite when `sprite` is set.
struct TextGlyph {
  char32_t code = 0;
  Rect rect;            // the character's cell (inline sprite: its square)
  float baseline = 0;   // y of the baseline
  float size = 0;       // font size in pixels
  bool bold = false;
  Color color = Color::white();
  std::string sprite;   // inline sprite name, empty for a font glyph
};

// A run of laid-out glyphs (see RichText).
struct TextCommand {
  std::vector<TextGlyph> glyphs;
  std::optional<Rect> clip;
};

// Shape of the hole cut into a darkening overlay.
enum class HoleShape { None, Rect, Circle };

// A darkening layer over `area` that leaves a hole uncovered (the tutorial highlight).
struct OverlayCommand {
  Rect area;
  Color color{0, 0, 0, 0.7f};
  HoleShape hole = HoleShape::None;
  Rect holeRect;        // HoleShape::Rect
  Vector2 holeCenter;   // HoleShape::Circle
  float holeRadius = 0;
  std::optional<Rect> clip;
};

using DrawCommand = std::variant<BoxCommand, SpriteCommand, TextCommand, OverlayCommand>;

// ---- DrawList

// The frame's commands in order; renderers draw them front to back of the vector.
class DrawList {
 public:
  void Add(DrawCommand command) { commands_.push_back(std::move(command)); }  // appends one command
  void Box(Rect rect, Color color, bool filled = true);                          // shorthand for a box
  SpriteCommand& Sprite(std::string name, Rect rect, Color color = Color::white());  // appends, returns for tweaks
  void Append(const DrawList& other);                                            // appends all of another list
  void Append(DrawList&& other);  // the same, taking the other's commands over (all of them when this is empty)
  void Clear() { commands_.clear(); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }

  // The commands of one kind, in order (for tests and tools).
  template <class T>
  std::vector<const T*> Of() const {
    std::vector<const T*> out;
    for (const auto& c : commands_)
      if (auto* p = std::get_if<T>(&c)) out.push_back(p);
    return out;
  }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace engine
