/*
 * Rebuilds the three dictionaries from their lists, mapping each name to itself.
 */
#include "foundation/PoolSO.h"

#include <stdexcept>

namespace {
void Fill(const std::vector<std::string>& names, std::map<std::string, std::string>& dic, const char* list) {
  // Clearing first lets Initialization run again without taking its own earlier entries for
  // duplicates.
  dic.clear();
  for (const std::string& name : names)
    if (!dic.emplace(name, name).second)
      throw std::invalid_argument("PoolSO." + std::string(list) + ": the template \"" + name + "\" is listed twice");
}
}  // namespace

void PoolSO::Initialization() {
  Fill(gameObjects, objectsDic, "gameObjects");
  Fill(fxGameObjects, fxObjectsDic, "fxGameObjects");
  Fill(PlayerGameObjects, PlayerObjectsDic, "PlayerGameObjects");
}
