#pragma once
// Sprites are pictures known by name (the renderer draws a named box when a name has no art). A list entry
// may be empty, as an unfilled slot of an authored list is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Sprite {
  std::string name;
};

using SpriteList = std::vector<std::optional<Sprite>>;

class GetSprite {
 public:
  // The first sprite of the list named exactly targetName (empty entries skipped); none when the list is
  // missing, the name is empty or nothing matches.
  static std::optional<Sprite> GetSpriteByName(const SpriteList* spriteList, std::string_view targetName);
};
