// The whole fight together: a seeded battle repeats exactly, and a cat's model follows its grade's row.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/Player_Pet.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "tests/combat/BattleScene.h"

namespace {
// A few seconds of the hero, two cats and four monsters; a text of what is left on the field.
std::string Fight(std::uint64_t seed) {
  BattleScene scene(seed);
  Player_Normal* hero = scene.SpawnHero(0);
  StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  stats.hpData._growthMaxHp = 1e6;
  stats.atkData.growthAtk = 6;
  hero->origin_HP = hero->hP = 1e6;
  scene.PlaceCat(0, Dev::PetGradeType::E, 0, {-1, 0, 0.3f});
  scene.PlaceCat(3, Dev::PetGradeType::B, 1, {-1.5f, 0, 1.2f});
  // Tougher than the first stage's so that they outlive the fight and their hit points show its draws.
  for (int i = 0; i < 4; ++i)
    if (Monster_Normal* m = scene.SpawnMonster(Dev::MonsterType::Normal, {4.0f + i, 0, 0.2f * i})) m->hp = 500;
  scene.Seconds(12);
  const engine::Vector3 at = hero->transform().position();
  std::string state = std::to_string(at.x) + " " + std::to_string(at.z) + " " + hero->hP.ToString() + " " +
                      scene.Gold().ToString();
  for (const auto& m : scene.spawns->monsters)
    if (m) state += " " + m->monsterName + ":" + m->hp.ToString();
  return state;
}

TEST(BattleTest, ASeededBattleRepeatsExactly) {
  const std::string first = Fight(11);
  EXPECT_EQ(first, Fight(11));
  EXPECT_NE(first, Fight(12));
}

TEST(BattleTest, ACatWearsTheModelOfItsGradeRowAndNoneOutsideTheTable) {
  BattleScene scene;
  struct Case {
    int species;
    Dev::PetGradeType grade;
    std::string key;
  } cases[] = {{0, Dev::PetGradeType::E, "cat_0_E"},
               {2, Dev::PetGradeType::SR, "cat_2_SR"},
               {4, Dev::PetGradeType::UR, "cat_4_UR"},
               {4, Dev::PetGradeType::None, ""},
               {5, Dev::PetGradeType::E, ""},
               {-1, Dev::PetGradeType::E, ""}};
  for (const Case& c : cases) EXPECT_EQ(Player_Pet::ModelKey(c.species, c.grade), c.key) << c.species;
}
}  // namespace
