/*
 * Runs real stage flows and checks that the spawner's mob limit climbs with the time survived on a
 * normal stage, stops at 16 and drops to 8 at the next transition, while a dungeon keeps the limit
 * it was given.
 */
#include "stages/SpawnBoostBySurvival.h"

#include <gtest/gtest.h>

#include "stages/SpawnManager.h"
#include "tests/stages/StageTestScene.h"

namespace {

class SpawnBoostBySurvivalTest : public StageTestScene {
 protected:
  void SetUp() override {
    StageTestScene::SetUp();
    auto* go = engine::GameObject::Create("Spawns");
    spawns = go->AddComponent<SpawnManager>();
    boost = go->AddComponent<SpawnBoostBySurvival>();
  }
  SpawnManager* spawns = nullptr;
  SpawnBoostBySurvival* boost = nullptr;
};

TEST_F(SpawnBoostBySurvivalTest, TheMobLimitGrowsWithSurvivalAndFallsBackAtATransition) {
  flow->StartFlow(Dev::StageFlowType::FirstStage, 1);
  struct Point {
    double at;  // seconds since the transition
    int limit;
  } points[] = {{9.9, 8}, {15.5, 8}, {16.5, 9}, {60, 12}, {111, 16}, {200, 16}};
  double now = 0;
  for (const Point& p : points) {
    // The points hold seconds counted from the transition, so only the difference is run: 15.5
    // after 9.9 adds 5.6 s.
    Run(p.at - now);
    now = p.at;
    EXPECT_EQ(spawns->MobLimitCount(), p.limit) << "at " << p.at << " s";
  }
  flow->StartFlow(Dev::StageFlowType::RepeatStage, 1);
  Run(0.1);
  EXPECT_EQ(spawns->MobLimitCount(), 8);
}

TEST_F(SpawnBoostBySurvivalTest, NoBoostInADungeonAndTinyLimitsStoreOne) {
  flow->StartFlow(Dev::StageFlowType::DungeonGold, 1);
  spawns->MobLimitCount(5);
  Run(60);
  EXPECT_EQ(spawns->MobLimitCount(), 5);
  for (int tiny : {0, 1, -4}) {
    // The setter has a floor of one: 0 and -4 both read back as 1.
    spawns->MobLimitCount(tiny);
    EXPECT_EQ(spawns->MobLimitCount(), 1);
  }
}

}  // namespace
