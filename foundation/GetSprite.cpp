/*
 * Finds a sprite by exact, case-sensitive name in a front-to-back scan and returns a copy of it.
 */
#include "foundation/GetSprite.h"

std::optional<Sprite> GetSprite::GetSpriteByName(const SpriteList* spriteList, std::string_view targetName) {
  if (!spriteList || targetName.empty()) return std::nullopt;
  for (const std::optional<Sprite>& sprite : *spriteList)
    if (sprite && sprite->name == targetName) return sprite;
  return std::nullopt;
}
