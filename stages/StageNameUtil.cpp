/*
 * Picks the name to show for a stage row, building an English text key from the prefab name.
 */
#include "stages/StageNameUtil.h"

#include <string_view>

#include "ui/LocalizationManager.h"

std::string StageNameUtil::ShownName(const Entity_Stage::Param& row) {
  constexpr std::string_view kScene = "Stage_";
  if (LocalizationManager::Language() != LanguageType::En || !row.prefab.starts_with(kScene)) return row.name;
  const std::string place = row.prefab.substr(kScene.size());
  // "Stage_Forest" would give "Region_Forest", and "Stage_DungeonX" would give "Dungeon_DungeonX",
  // the word staying in twice.
  const std::string key = (place.starts_with("Dungeon") ? "Dungeon_" : "Region_") + place;
  const auto store = LocalizationManager::Current();
  if (!store || !store->data.contains(key)) return row.name;
  return store->GetLocalizedString(key);
}
