// The cat manager's part in the cat ranking while no cat is owned: every cat of the table counts level 1,
// and the empty deck stores nothing for the ranking.

#include "pets/PetManager.h"

#include <gtest/gtest.h>

#include "engine/base/PlayerPrefs.h"
#include "foundation/KeyUtil.h"
#include "foundation/tables/CatTables.h"
#include "tests/foundation/GameDeviceFixture.h"

class PetManagerTest : public GameDeviceFixture {};

TEST_F(PetManagerTest, CatLevelSumCountsEveryCatOfTheTableAtLevelOne) {
  auto* pets = engine::GameObject::Create("PetManager")->AddComponent<PetManager>();
  EXPECT_EQ(pets->AllGetStatisticPetLv(), 0);  // no table yet
  TableManager* tables = AddTables();
  tables->entityNewCatList = std::make_shared<Entity_NewCatList>();
  tables->entityNewCatList->sheets = {{"Cat0", std::vector<Entity_NewCatList::Param>(3)},
                                      {"Cat1", std::vector<Entity_NewCatList::Param>(5)}};
  EXPECT_EQ(pets->AllGetStatisticPetLv(), 8);
}

TEST_F(PetManagerTest, AnEmptyDeckStoresNoRankingDeck) {
  auto* pets = engine::GameObject::Create("PetManager")->AddComponent<PetManager>();
  pets->SavePetSlotsToServer();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(KeyUtil::PetSlotRankDataKey));
}
