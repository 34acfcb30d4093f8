/*
 * Covers the holders that are loaded by path and two lookups: a pet position by stage type and
 * slot, and a sprite by name. Lookup rules are tested on small hand-made data, while the coverage
 * test reads the shipped positions, so a failure there points to the data rather than to the
 * lookup.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "foundation/DataSoManager.h"
#include "foundation/GetSprite.h"
#include "foundation/ImageSoManager.h"
#include "foundation/MonsterSoManager.h"

// The last two loads give a holder the path of another one, which must yield null and not an
// object of the wrong type.
TEST(DataHolders, LoadOnlyFromTheirPaths) {
  EXPECT_NE(DataSoManager::Load("Data/DataSO"), nullptr);
  EXPECT_NE(MonsterSoManager::Load("Data/MonsterSO"), nullptr);
  EXPECT_NE(ImageSoManager::Load("Data/ImageSO"), nullptr);
  EXPECT_EQ(DataSoManager::Load("Data/ImageSO"), nullptr);
  EXPECT_EQ(ImageSoManager::Load("Data/DataSO"), nullptr);
}

TEST(DataHolders, GetPosFindsTheFirstEntryOfTheStageType) {
  DataSoManager holder;
  // Two entries share DungeonGold, so slot 1 must give {4, 5, 6} from the first; a 9 would mean
  // that the later entry won.
  holder.PetStagePositions = {{"gold a", Dev::StageType::DungeonGold, {{1, 2, 3}, {4, 5, 6}}},
                              {"gold b", Dev::StageType::DungeonGold, {{9, 9, 9}, {9, 9, 9}}},
                              {"normal", Dev::StageType::Normal, {{7, 8, 9}}}};
  const engine::Vector3 second = holder.GetPos(Dev::StageType::DungeonGold, 1);
  EXPECT_EQ(second.x, 4);
  EXPECT_EQ(second.z, 6);
  EXPECT_EQ(holder.GetPos(Dev::StageType::Normal, 0).y, 8);

  // A stage type without an entry gives the zero vector; so does a slot past the entry (logged).
  const engine::Vector3 missing = holder.GetPos(Dev::StageType::DungeonDefence, 0);
  EXPECT_EQ(missing.x, 0);
  EXPECT_EQ(missing.y, 0);
  EXPECT_EQ(missing.z, 0);
  // Capturing starts after the lookup of the missing type, so the count of 2 belongs to the two
  // bad slots: 1, just past the single position, and -1.
  engine::LogCapture log;
  EXPECT_EQ(holder.GetPos(Dev::StageType::Normal, 1).x, 0);
  EXPECT_EQ(holder.GetPos(Dev::StageType::Normal, -1).x, 0);
  EXPECT_EQ(log.Count("GetPos"), 2u);
}

TEST(DataHolders, ShippedPositionsCoverEveryStageTypeAndDeckSlot) {
  const DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  ASSERT_NE(holder, nullptr);
  // Walks the enum itself, so a newly added stage type fails here until the data has an entry for
  // it with exactly six positions.
  for (int type = 0; type < Dev::GetEnumCount<Dev::StageType>(); ++type) {
    bool found = false;
    for (const Pet_Stage_Positions& entry : holder->PetStagePositions)
      found = found || (entry.stageType == static_cast<Dev::StageType>(type) && entry.petPositions.size() == 6);
    EXPECT_TRUE(found) << Dev::ToString(static_cast<Dev::StageType>(type));
  }
}

TEST(GetSprite, FindsTheFirstExactName) {
  // The list starts with an empty slot, which the search has to step over before it compares
  // names.
  const SpriteList list = {std::nullopt, Sprite{""}, Sprite{"Gold"}, Sprite{"gem"}, Sprite{"Gem"}, Sprite{"Gem"}};
  struct Case {
    const SpriteList* list;
    const char* name;
    bool found;
  } cases[] = {
      {&list, "Gem", true},  {&list, "Gold", true},    {&list, "gold", false},  // case-sensitive
      {&list, "", false},                                                        // also with an empty-named sprite
      {&list, "Candy", false}, {nullptr, "Gem", false},                          // no list
  };
  for (const Case& c : cases) {
    const std::optional<Sprite> sprite = GetSprite::GetSpriteByName(c.list, c.name);
    EXPECT_EQ(sprite.has_value(), c.found) << '"' << c.name << '"';
    // The expectation above does not stop the test, so this guard keeps a missing sprite from
    // being dereferenced.
    if (sprite) {
      EXPECT_EQ(sprite->name, c.name);
    }
  }
}
