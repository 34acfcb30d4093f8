/*
 * Checks the endless ground under the hero and the choice of what it looks like. Scrolling is
 * tested on small hand-built grounds: tiles are listed from rear to front, and a tile left far
 * enough behind jumps ahead of the front one, which changes both its position and its place in the
 * list. Further tests cover the ground key for a stage type and the row read for a stage outside
 * the table. The region tests need no scene: they resolve pictures from a small table first, then
 * from the tables and art shipped with the game.
 */
#include "stages/GroundsSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/physics/Collider.h"
#include "foundation/tables/RegionTables.h"
#include "foundation/tables/StageTables.h"
#include "stages/ScrollingGround.h"
#include "tests/stages/StageTestScene.h"

namespace {

class GroundTest : public StageTestScene {
 protected:
  // A ground of tiles `width` wide at the given x positions, element 0 the rearmost.
  ScrollingGround* Ground(std::initializer_list<float> xs, float width, bool colliders = true) {
    // The object stays inactive until its tiles and their colliders are in place, so whatever the
    // ground does on activation finds a complete list.
    auto* go = engine::GameObject::Create("Ground");
    go->SetActive(false);
    auto* ground = go->AddComponent<ScrollingGround>();
    int i = 0;
    for (float x : xs) {
      auto* tile = engine::GameObject::Create("Tile" + std::to_string(i++), &go->transform());
      tile->transform().SetPosition({x, 0, 0});
      // The collider gives the tile its width, from which both the front edge and the length of a
      // jump follow.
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

// With tiles 10 wide, the front edge of the tile at 0 is 0 + 5. Adding the offset of 20 gives 25,
// so 24.9 is too early and 25.1 moves it to 20 + 10 = 30. The next edge is 15, due past 35, which
// is why 36 moves the tile at 10 to 40.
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
  // The rear tile is due past 15, 25, 35 and 45 in turn, so each of these positions moves one.
  // Four moves over three tiles move Tile0 twice: it ends in front at 50, with Tile1 at the rear.
  for (float heroX : {30.f, 40.f, 50.f, 60.f}) EXPECT_TRUE(ground->ScrollOnce(heroX)) << heroX;
  ASSERT_EQ(Xs(*ground), (std::vector<float>{30, 40, 50}));
  // Switching the object off and on stands in for the trip through the pool; the second Init then
  // has to restore both the positions and the list order.
  ground->gameObject()->SetActive(false);
  ground->gameObject()->SetActive(true);
  ground->Init();
  EXPECT_EQ(Xs(*ground), (std::vector<float>{-10, 0, 10})) << "ground on both sides of the hero again";
  EXPECT_EQ(ground->children.front()->gameObject()->name(), "Tile0") << "element 0 the rearmost again";
}

// Without a collider there is no width to work out an edge or a jump from, so even a hero at 1000
// leaves the tiles alone.
TEST_F(GroundTest, TilesWithoutCollidersNeverMove) {
  ScrollingGround* ground = Ground({0, 10, 20}, 10, false);
  EXPECT_FALSE(ground->ScrollOnce(1000));
  EXPECT_EQ(Xs(*ground), (std::vector<float>{0, 10, 20}));
}

// The choice has two parts: the asset key, and whether the ground comes from a pool. Several types
// may share a key, as the normal and boss stages do.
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
  // Stages below 1 read row 1 and those past the end read the last row, so callers get a usable
  // row either way. The repeated stage gives 3 log lines for 4 reads.
  for (int stage : {0, -2, kRows + 5, kRows + 5}) {
    const Entity_Stage::Param* row = stages->StageRow(Dev::StageType::Normal, stage);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->explain, stage < 1 ? "1-1" : "1-" + std::to_string(kRows)) << stage;
  }
  EXPECT_EQ(log.Count("reading row"), 3u);  // the same stage is logged once
}

// Each region shows its own pictures; a region row that names none keeps the previous region's, and a
// ground no region names (a dungeon's) shows the first region's field.
TEST(RegionPictures, ARegionWithoutPicturesShowsThePreviousRegions) {
  // Ground and background are inherited separately. Stage_C names a ground only and keeps sky_a,
  // Stage_D names a sky only and keeps ground_c, and Stage_E takes both from the rows before it.
  Entity_Region regions;
  regions.sheets.push_back({"Region",
                            {{"Stage_A", "가", "A", "ground_a", "sky_a"},
                             {"Stage_B", "나", "B", "", ""},
                             {"Stage_C", "다", "C", "ground_c", ""},
                             {"Stage_D", "라", "D", "", "sky_d"},
                             {"Stage_E", "마", "E", "", ""}}});
  struct Case {
    const char* prefab;
    const char* ground;
    const char* background;
  } cases[] = {{"Stage_A", "ground_a", "sky_a"}, {"Stage_B", "ground_a", "sky_a"},
               {"Stage_C", "ground_c", "sky_a"}, {"Stage_D", "ground_c", "sky_d"},
               {"Stage_E", "ground_c", "sky_d"}, {"Stage_DungeonGold", "ground_grass", "field_sky"}};
  for (const Case& c : cases) {
    const Entity_Region::Pictures p = regions.PicturesOf(c.prefab);
    EXPECT_EQ(p.ground, c.ground) << c.prefab;
    EXPECT_EQ(p.background, c.background) << c.prefab;
  }
  // Stage_B now finds no ground in its own row or the one before it, so the search ends at the
  // default.
  regions.sheets[0].list[0].ground.clear();  // the first region without a ground: the field's own
  EXPECT_EQ(regions.PicturesOf("Stage_B").ground, "ground_grass");
}

// The shipped tables: the first five chapters are five regions with names in both languages and pictures
// of their own that ship with the art.
TEST(RegionPictures, EachOfTheFirstChaptersIsANewRegionWithItsOwnPictures) {
  const std::string tables = std::string(IDLECATS_SOURCE_DIR) + "/content/tables/";
  // Generic over the table type, so one helper parses both files; the parser's message is shown
  // when a file does not parse.
  auto read = [&](const char* file, auto& table) {
    std::ifstream in(tables + file);
    std::ostringstream all;
    all << in.rdbuf();
    std::string error;
    EXPECT_TRUE(ParseTable(all.str(), file, table, error)) << error;
  };
  Entity_Stage stages;
  Entity_Region regions;
  read("Entity_Stage.json", stages);
  read("Entity_Region.json", regions);
  const Entity_Stage::Sheet* normal = stages.GetSheet(static_cast<int>(Dev::StageType::Normal));
  ASSERT_NE(normal, nullptr);
  // Rows are indexed by stage number and the loop starts at 1, so stage 250 needs at least 251
  // rows. Stopping here keeps the loop inside the list.
  ASSERT_GT(normal->list.size(), 250u);
  // Sets drop repeats, so 250 stages must come down to exactly five names, grounds and skies. A
  // region that inherited a picture from the previous one would leave only four.
  std::set<std::string> names, grounds, skies;
  for (int stage = 1; stage <= 250; ++stage) {
    const auto& row = normal->list[static_cast<size_t>(stage)];
    names.insert(row.name);
    const Entity_Region::Pictures p = regions.PicturesOf(row.prefab);
    grounds.insert(p.ground);
    skies.insert(p.background);
    for (const std::string& picture : {p.ground, p.background})
      EXPECT_TRUE(std::filesystem::exists(std::string(IDLECATS_SOURCE_DIR) + "/content/art/" + picture + ".png")) << picture;
  }
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(grounds.size(), 5u);
  EXPECT_EQ(skies.size(), 5u);
  // Both names are required of every region in the table, not only of the five counted above.
  for (const auto& r : regions.sheets[0].list) EXPECT_FALSE(r.nameKo.empty() || r.nameEn.empty()) << r.prefab;
}

}  // namespace
