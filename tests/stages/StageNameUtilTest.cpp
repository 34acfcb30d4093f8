// A stage row's name in the player's language: its region's (or dungeon's) key in English, the row's own
// Korean name otherwise.

#include "stages/StageNameUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/LocalizationManager.h"

namespace {

// The key comes from the prefab, not from the name: Stage_Meadow leads to Region_Meadow,
// Stage_DungeonGold to Dungeon_DungeonGold. Without a matching entry, or with a prefab such as
// DamageRankMap01 that lacks the Stage_ prefix, the row's own name is shown.
TEST(StageNameUtilTest, EnglishComesFromTheRegionOrDungeonKeyOfTheRowsScene) {
  auto store = std::make_shared<LocalizationManager>();
  store->AddEntry("Region_Meadow", "초록 들판", "Green Meadow");
  store->AddEntry("Dungeon_DungeonGold", "황금 던전", "Gold Dungeon");
  LocalizationManager::SetCurrent(store);
  auto row = [](const char* name, const char* prefab) {
    Entity_Stage::Param p;
    p.name = name;
    p.prefab = prefab;
    return p;
  };
  struct Case {
    const char* what;
    Entity_Stage::Param row;
    LanguageType language;
    const char* shown;
  } cases[] = {
      {"Korean shows the row's name", row("초록 들판", "Stage_Meadow"), LanguageType::Ko, "초록 들판"},
      {"a region in English", row("초록 들판", "Stage_Meadow"), LanguageType::En, "Green Meadow"},
      {"a dungeon in English", row("황금 던전", "Stage_DungeonGold"), LanguageType::En, "Gold Dungeon"},
      {"a region without a key keeps its name", row("새 지역", "Stage_Nowhere"), LanguageType::En, "새 지역"},
      {"a scene of another form keeps its name", row("지도", "DamageRankMap01"), LanguageType::En, "지도"},
  };
  for (const Case& c : cases) {
    // Set for each case because the cases share one store and switch between languages.
    store->SetCurrentLanguage(c.language);
    EXPECT_EQ(StageNameUtil::ShownName(c.row), c.shown) << c.what;
  }
  // The current store is static, so it is taken out again to keep these entries from reaching
  // later tests.
  LocalizationManager::SetCurrent(nullptr);
}

}  // namespace
