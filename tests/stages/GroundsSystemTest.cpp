#include "stages/GroundsSystem.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "stages/ScrollingGround.h"
#include "tests/stages/StageTestScene.h"

namespace {

class GroundTest : public StageTestScene {
 protected:
  // A ground of tiles `width` wide at the given x positions, element 0 the rearmost.
  ScrollingGround* Ground(std::initializer_list<float> xs, float width, bool colliders = true) {
    auto* go = engine::GameObject::Create("Ground");
    go->SetActive(false);
    auto* ground = go->AddComponent<ScrollingGround>();
    int i = 0;
    for (float x : xs) {
      auto* tile = engine::GameObject::Create("Tile" + std::to_string(i++), &go->transform());
      tile->transform().SetPosition({x, 0, 0});
      if (colliders) tile->AddComponent<engine::BoxCollider>(engine::Vector3{width, 1, 1});
      ground->children.push_back(&tile->transform());
    }
    go->SetActive(true);
    ground->scrollTriggerOffset = 20;
    return ground;
  }
  static std::vector<float> Xs(const ScrollingGround& g) {
    std::vector<float> out;
    for (const auto& t : g.children) out.push_back(t->position().x);
    return out;
  }
};

TEST_F(GroundTest, TheRearTileLeapfrogsOnceTheHeroIsFarEnoughPast) {
  ScrollingGround* ground = Ground({0, 10, 20}, 10);
  struct Step {
    float heroX;
    bool moved;
    std::vector<float> xs;
  } steps[] = {{24.9f, false, {0, 10, 20}},   // front edge 5 is not yet 20 behind
               {25.1f, true, {10, 20, 30}},   // the tile at 0 goes to 30
               {25.1f, false, {10, 20, 30}},  // one tile a frame, and only when due
               {36, true, {20, 30, 40}}};
  for (const Step& s : steps) {
    EXPECT_EQ(ground->ScrollOnce(s.heroX), s.moved) << s.heroX;
    EXPECT_EQ(Xs(*ground), s.xs) << s.heroX;
  }
}

TEST_F(GroundTest, AGroundPlacedAgainAfterScrollingLiesAsLoaded) {
  // A ranking dungeon's ground comes back from its pool as the last run left it.
  ScrollingGround* ground = Ground({-10, 0, 10}, 10);
  ground->Init();
  for (float heroX : {30.f, 40.f, 50.f, 60.f}) EXPECT_TRUE(ground->ScrollOnce(heroX)) << heroX;
  ASSERT_EQ(Xs(*ground), (std::vector<float>{30, 40, 50}));
  ground->gameObject()->SetActive(false);
  ground->gameObject()->SetActive(true);
  ground->Init();
  EXPECT_EQ(Xs(*ground), (std::vector<float>{-10, 0, 10})) << "ground on both sides of the hero again";
  EXPECT_EQ(ground->children.front()->gameObject()->name(), "Tile0") << "element 0 the rearmost again";
}

TEST_F(GroundTest, TilesWithoutCollidersNeverMove) {
  ScrollingGround* ground = Ground({0, 10, 20}, 10, false);
  EXPECT_FALSE(ground->ScrollOnce(1000));
  EXPECT_EQ(Xs(*ground), (std::vector<float>{0, 10, 20}));
}

TEST_F(GroundTest, EachStageTypeLoadsItsGroundKey) {
  stages->currentStage = 3;
  struct Case {
    Dev::StageType type;
    const char* key;
    bool pooled;
  } cases[] = {{Dev::StageType::Normal, "Ground_Normal", false},
               {Dev::StageType::BossStage, "Ground_Normal", false},
               {Dev::StageType::DungeonCandy, "Ground_DungeonCandy", true},
               {Dev::StageType::DungeonGold, "Ground_DungeonGold", false},
               {Dev::StageType::DungeonDefence, "Ground_DungeonGold", false},  // the gold sheet's ground
               {Dev::StageType::DungeonClass, "Ground_DungeonClass", true},
               {Dev::StageType::DungeonDamageRank, "DamageRankMap01", true}};
  for (const Case& c : cases) {
    const GroundsSystem::GroundChoice choice = GroundsSystem::Choose(c.type);
    EXPECT_EQ(choice.key, c.key) << Dev::ToString(c.type);
    EXPECT_EQ(choice.pooled, c.pooled) << Dev::ToString(c.type);
  }
}

TEST_F(GroundTest, AStageBeyondTheTableReadsTheNearestRowOnce) {
  engine::LogCapture log;
  for (int stage : {0, -2, kRows + 5, kRows + 5}) {
    const Entity_Stage::Param* row = stages->StageRow(Dev::StageType::Normal, stage);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->explain, stage < 1 ? "1-1" : "1-" + std::to_string(kRows)) << stage;
  }
  EXPECT_EQ(log.Count("reading row"), 3u);  // the same stage is logged once
}

}  // namespace
