// Affinity: when a species may raise its level, the bonuses summed up to a level, and the deck-wide totals.

#include "pets/PetAffinity.h"

#include <gtest/gtest.h>

#include "tests/pets/CatsFixture.h"

// Saved levels have to be in the prefs before Manager() runs, because the tests expect the species
// it builds to start at those levels. From there a test adds kills to single cats or calls
// SetLevel, then reads the answer back from the group, from a standalone aggregator or from the
// manager's totals.
class PetAffinityTest : public CatsFixture {};

TEST_F(PetAffinityTest, TheNextLevelOpensAtItsOwnKillCount) {
  Manager();
  PetGroup& group = pets->petGroups[1];
  // The kills go to different grades of one species, 60 + 39 = 99 and then 1 more, so the
  // threshold is checked against the sum over the group and not against any one cat.
  group.petItem[0].AddKillCount(60);
  group.petItem[3].AddKillCount(39);
  EXPECT_FALSE(group.CanUpgradeAffinity());  // 99 of 100
  group.petItem[9].AddKillCount(1);
  EXPECT_TRUE(group.CanUpgradeAffinity());
  group.petAffinity->SetLevel(1);
  EXPECT_FALSE(group.CanUpgradeAffinity());  // level 2 wants 400 in total, not 400 more
  group.petItem[0].AddKillCount(300);
  EXPECT_TRUE(group.CanUpgradeAffinity());
  group.petAffinity->SetLevel(3);  // the last level
  group.petItem[0].AddKillCount(100000);
  EXPECT_FALSE(group.CanUpgradeAffinity());
  EXPECT_EQ(ObscuredPrefsManager::Get("PetAffinity_1", 0), 3);
}

TEST_F(PetAffinityTest, BonusesAddUpOverLevelsWithoutNoneRows) {
  const PetAffinityAggregator two(2);
  // Comparing the whole map also proves that a None row leaves no entry at all, not even one with
  // value 0.
  EXPECT_EQ(two.totalAffinityDict(), (std::map<AffinityType, float>{{AffinityType::CoolTimeBuff, 0.01f},
                                                                    {AffinityType::SkillAtk, 0.02f}}));
  EXPECT_EQ(PetAffinityAggregator(0).totalAffinityDict().size(), 0u);
  EXPECT_FLOAT_EQ(two.GetTotalValue(AffinityType::AllSkillAtk), 0);
  ObscuredPrefsManager::Set("PetAffinity_0", 2);
  Manager();
  EXPECT_FLOAT_EQ(pets->petGroups[0].GetAffinityBonusDict()[AffinityType::SkillAtk], 0.02f);
  pets->petGroups[0].petAffinity->SetLevel(1);  // the cache follows the level
  EXPECT_EQ(pets->petGroups[0].GetAffinityBonusDict().count(AffinityType::SkillAtk), 0u);
}

TEST_F(PetAffinityTest, TheTotalsSumEverySpeciesAtItsLevel) {
  tables->entityAffinity->sheets[0].list = {{1, 10, static_cast<int>(AffinityType::AllSkillAtk), 1.5f, ""},
                                            {2, 20, static_cast<int>(AffinityType::AllSkillAtk), 1.5f, ""},
                                            {3, 30, static_cast<int>(AffinityType::AllSkillAtk), 1.5f, ""}};
  ObscuredPrefsManager::Set("PetAffinity_0", 2);
  ObscuredPrefsManager::Set("PetAffinity_2", 3);
  Manager();
  // Species 0 at level 2 gives 1.5 + 1.5 = 3, species 2 at level 3 gives 4.5, and species 1, with
  // no saved level, adds nothing: 7.5 in total.
  EXPECT_FLOAT_EQ(pets->GetTotalAffinityBonuses().at(AffinityType::AllSkillAtk), 7.5f);
  EXPECT_FLOAT_EQ(pets->totalBonuses[AffinityType::AllSkillAtk], 7.5f);
}

TEST_F(PetAffinityTest, AnEmptyKeyStaysAtLevelZero) {
  engine::LogCapture log;
  PetAffinity affinity("");
  EXPECT_EQ(affinity.Lv(), 0);
  affinity.SetLevel(2);
  EXPECT_EQ(log.lines().size(), 1u);
}
