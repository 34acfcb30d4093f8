#pragma once
// Sprites by name. Art is a PNG found in a registered file or in an art folder (<folder>/<name>.png);
// a name with no art is still drawable: a box of a colour derived from the name, with a short label.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SpriteRegistry {
 public:
  void AddArtFolder(std::string folder);                 // searched for <name>.png, in the order added
  void Register(std::string name, std::string pngPath);  // explicit art file for a name (the asset system)
  void Unregister(const std::string& name);              // forgets an explicit file
  std::string ArtPath(const std::string& name) const;    // the PNG to load, or "" when the name has no art
  bool HasArt(const std::string& name) const { return !ArtPath(name).empty(); }

  static Color FallbackColor(std::string_view name);        // stable across runs and machines
  static std::string ShortLabel(std::string_view name, size_t maxChars = 10);  // UTF-8 aware, "…" when cut

 private:
  std::vector<std::string> folders_;
  std::unordered_map<std::string, std::string> files_;
  mutable std::unordered_map<std::string, std::string> found_;  // folder look-ups, "" cached for misses
};

// Stable 32-bit FNV-1a of a text (names to colours, cache keys).
uint32_t StableHash(std::string_view text);

// HSV (hue in degrees, saturation and value 0..1) to an opaque colour.
Color ColorFromHsv(float hue, float saturation, float value);

}  // namespace engine
