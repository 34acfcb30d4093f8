/*
 * Runs the content checker over the shipped tables, which must raise no problem, and over damaged
 * copies, which must raise a given one. Broken makes a private copy of the tables in the temporary
 * folder; a case then replaces a whole file with Write or alters a few values with Patch, and
 * Reports runs the checker on the copy and searches its messages. The shipped files are read and
 * never written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/tables/ContentCheck.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
// Built from the source folder, so the tests do not depend on the directory they are started in.
const fs::path kShipped = IDLECATS_SOURCE_DIR "/content/tables";

// Each problem becomes a failure of its own, so one run lists them all.
TEST(ContentCheck, ShippedTablesPassEveryRule) {
  const auto problems = ContentCheck::Run(kShipped);
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// A copy of the shipped tables with one file replaced or patched, so each rule is seen to catch its fault.
struct Broken {
  // The process id keeps test processes that run side by side apart. Two Broken objects in one
  // process would share this folder, so one must be gone before the next is built. dir is
  // initialised from root, so root has to stay declared first.
  fs::path root = fs::temp_directory_path() / ("content_check_" + std::to_string(::getpid()));
  fs::path dir = root / "tables";  // beside it, the shipped art
  Broken() {
    // Clears what an interrupted run with the same id may have left; the copy below fails on files
    // that already exist.
    fs::remove_all(root);
    fs::create_directories(root);
    // Without the recursive option this copies the files directly inside the folder and no
    // subfolders. It creates the last folder level itself, so root must exist by now.
    fs::copy(kShipped, dir);
    // The art is linked rather than copied, which is quicker; the region rules look up pictures
    // there, and without it they would report them missing.
    fs::create_directory_symlink(kShipped.parent_path() / "art", root / "art");
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the shipped art stays.
  ~Broken() { fs::remove_all(root); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the checker reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::trunc) << text; }
  void Patch(const std::string& file, const std::function<void(ordered_json&)>& change) {
    std::ifstream in(dir / file);
    // The ordered type keeps the columns in file order. Parsing ends before Write truncates the
    // same file.
    ordered_json table = ordered_json::parse(in);
    change(table);
    Write(file, table.dump());
  }
  // Matches part of a message, so the expected texts may be fragments. Further problems are
  // tolerated: a table cut down to one row usually breaks several rules at once.
  bool Reports(const std::string& problem) const {
    for (const auto& p : ContentCheck::Run(dir))
      if (p.find(problem) != std::string::npos) return true;
    return false;
  }
};

// These tables are cut down to little more than the fault. The slot weights 0.5 and 0.4, for
// instance, add up to the 0.9 in the message, and the stages 10 and 5 break the order at row 1, as
// rows count from 0.
TEST(ContentCheck, CatchesEachKindOfWholeFileFault) {
  struct Case {
    const char* file;
    const char* text;
    const char* problem;
  } cases[] = {
      {"Entity_GlobalConfig.json", R"({"sheets":[{"name":"A","list":[{"index":0,"name":"minSpawnTime","valueType":0,"value":"2"}]}]})",
       "key minSpawnTime is Int but read as Float"},
      {"Entity_GlobalConfig.json", R"({"sheets":[{"name":"A","list":[]}]})", "key bossSpawnRequiredCount read by the game is missing"},
      {"Entity_SlotGacha.json", R"({"sheets":[{"name":"Level1","list":[{"grade":"E","per":0.5},{"grade":"D","per":0.4}]}]})",
       "Entity_SlotGacha: sheet Level1 weights sum to 0.9"},
      {"Entity_Costumes.json",
       R"({"sheets":[{"name":"C","list":[{"productID":"p","openChaLv":0,"kname":"","ename":"","desc":"","descEn":"","stat01":"","statValue01":0,"stat02":"","statValue02":0,"currencyType":"","payType":0,"priceValue":1,"startDay":"2025/01/01","endDay":"2025-01-31","stat01Entries":[],"stat02Entries":[]}]},{"name":"W","list":[]}]})",
       "p startDay is not yyyy-MM-dd or None"},
      {"Entity_ContentOpen.json",
       R"({"sheets":[{"name":"S","list":[{"index":0,"catSlotNumber":1,"openStageIndex":10},{"index":1,"catSlotNumber":2,"openStageIndex":5}]}]})",
       "openStageIndex row 1 breaks the ascending order"},
      {"Entity_Artifacts.json", R"({"sheets":[{"name":"A","list":[]}]})", "Entity_Artifacts: sheet 0 has 0 rows, needs one per enum value (9)"},
      {"entityMonster.json", R"({"sheets":[{"name":"M","list":[{"nameKey":"Mob_X","minSpd":1,"maxSpd":2,"descKey":"Mob_X_Desc","stageBossSize":1}]}]})",
       "monster kind Mob_SproutSlime is not in entityMonster"},
      {"Entity_Scout.json", R"({"sheets":[{"name":"S","list":[{"index":0}]}]})", R"(Entity_Scout.json: sheet 0 "S", row 0, column "kname": missing)"},
  };
  for (const Case& c : cases) {
    // Scoped to one pass of the loop, so the copy is deleted before the next case creates its own
    // at the same path.
    Broken b;
    b.Write(c.file, c.text);
    EXPECT_TRUE(b.Reports(c.problem)) << c.file << ": expected " << c.problem;
  }
}

// One planted fault in an otherwise shipped table, and the problem (with file, sheet, row and column where
// the rule names a cell) it must raise.
TEST(ContentCheck, CatchesEachPlantedCellFault) {
  // Faults are planted by position, so check the indexes when shipped rows are added or moved:
  // indexing a JSON array past its end adds nulls, and erasing there throws. The growth figures
  // come from 999 steps between level 1 and level 1000: 999 x 0.05 = 49.95, reported as 4995%, and
  // 999 x 0.01 = 9.99, reported as 999%.
  struct Case {
    const char* file;
    std::function<void(ordered_json&)> plant;
    const char* problem;
  } cases[] = {
      {"Entity_Stage.json", [](ordered_json& t) { t["sheets"][0]["list"][1]["name"] = "Chapter_001"; },
       R"(Entity_Stage.json: sheet 0 "Normal", row 1, column "name": "Chapter_001" is a key, not a display text)"},
      {"Entity_Stage.json", [](ordered_json& t) { t["sheets"][0]["list"][3]["explain"] = "RegionDesc_Meadow"; },
       R"(Entity_Stage.json: sheet 0 "Normal", row 3, column "explain": "RegionDesc_Meadow" is a key)"},
      {"Entity_Stage.json", [](ordered_json& t) { t["sheets"][2]["list"][0]["name"] = ""; },
       R"(Entity_Stage.json: sheet 2 "DungeonCandy", row 0, column "name": needs a display text)"},
      {"Entity_Stage.json", [](ordered_json& t) { t["sheets"][0]["list"][7]["explain"] = "1-2"; },
       R"(Entity_Stage.json: sheet 0 "Normal", row 7, column "explain": "1-2" already names row 2)"},
      {"Entity_Stage.json", [](ordered_json& t) { t["sheets"][1]["name"] = "Boss"; }, "sheet 1 must be named BossStage"},
      {"Entity_Stage.json", [](ordered_json& t) { t["sheets"][0]["list"][4]["monsterWeights"] = {0, 0, 0}; },
       "sheet Normal row 4 spawn weights sum to 0"},
      {"Entity_Mission.json", [](ordered_json& t) { t["sheets"][0]["list"][2]["missionKey"] = "mission_001"; },
       R"(Entity_Mission.json: sheet 0 "Mission", row 2, column "missionKey": "mission_001" is not its type's name "Growth_Atk_Lv")"},
      {"Entity_Localization.json", [](ordered_json& t) { t["sheets"][0]["list"][1]["key"] = t["sheets"][0]["list"][0]["key"]; },
       "key RegionDesc_Meadow appears twice"},
      {"Entity_Growth.json", [](ordered_json& t) { std::swap(t["sheets"][0]["list"][0], t["sheets"][0]["list"][1]); },
       "Entity_Growth: sheet 0 row 0 is not stat 0"},
      {"Entity_Region.json", [](ordered_json& t) { t["sheets"][0]["list"][2]["ground"] = "ground_nowhere"; },
       "Entity_Region: Stage_Marsh picture ground_nowhere is not in the art"},
      {"Entity_Region.json", [](ordered_json& t) { t["sheets"][0]["list"].erase(0); },
       "Entity_Stage: normal ground Stage_Meadow has no Entity_Region row"},
      {"Entity_Growth.json", [](ordered_json& t) { t["sheets"][0]["list"][6]["levelUpValue"] = 0.05; },
       "Entity_Growth: CriticalRatio reaches 4995% at level 1000, above its ceiling 50%"},
      {"Entity_Growth.json", [](ordered_json& t) { t["sheets"][0]["list"][10]["maxValue"] = 500; t["sheets"][0]["list"][10]["levelUpValue"] = 0.01; },
       "Entity_Growth: CriticalUURatio reaches 999% at level 1000, above its ceiling 100%"},
      {"EntityRankReward.json", [](ordered_json& t) { t["sheets"][0]["list"][1]["rankMin"] = 3; }, "band 1 leaves a gap"},
      {"Entity_GachaDataCat.json", [](ordered_json& t) { t["sheets"][0]["gachaProbability"][0] = 0.5; },
       "Entity_GachaDataCat: sheet Level1 weights sum to 1.1"},
      {"Entity_Costumes.json",
       [](ordered_json& t) {
         // Both dates are well formed, so the format rule has nothing to report and the order of
         // the two days is what gets tested.
         t["sheets"][0]["list"][0]["startDay"] = "2025-03-01";
         t["sheets"][0]["list"][0]["endDay"] = "2025-02-01";
       },
       "cha_costume_1000 ends before it starts"},
      {"Entity_Ad.json", [](ordered_json& t) { t["sheets"][0]["list"].erase(20); },
       "Entity_Ad: sheet 0 has 20 rows, needs one per enum value (21)"},
      {"Entity_RingList.json", [](ordered_json& t) { t["sheets"][3]["list"].erase(19); },
       "Entity_RingList: sheet 3 has 19 rows, needs one per enum value (20)"},
      {"Entity_RingList.json", [](ordered_json& t) { t["sheets"][2]["list"][19]["levelUpValue"] = -3; },
       "Entity_RingList: RecoveryStone row 19 charge at level 10 must be above 0"},
      {"Entity_RingCost.json", [](ordered_json& t) { t["sheets"].erase(19); },
       "Entity_RingCost: has 19 sheets, needs 20"},
      {"Entity_RingCost.json", [](ordered_json& t) { t["sheets"][2]["list"].erase(10); },
       "Entity_RingCost: RING_FAIRY has 10 rows, needs levels 0 to 10"},
      {"Entity_RingCost.json", [](ordered_json& t) { t["sheets"][0]["list"][4]["level"] = 5; },
       "RING_CLAW row 4 is not level 4"},
      {"Entity_Achievement.json", [](ordered_json& t) { t["sheets"][1]["list"].erase(11); },
       "Entity_Achievement: sheet 1 has 11 rows, needs one per enum value (12)"},
      // ---- class options
      {"Entity_GlobalConfig.json",
       [](ordered_json& t) {
         // Finds the row by name, so it may move within the sheet. The value is the text "0",
         // since this table stores numbers as strings too. If the name were gone, nothing would be
         // planted and the expectation below would fail.
         for (auto& row : t["sheets"][0]["list"])
           if (row["name"] == "OptionDiceSlotCount") row["value"] = "0";
       },
       "OptionDiceSlotCount must be above 0"},
      // ----
  };
  for (const Case& c : cases) {
    Broken b;
    b.Patch(c.file, c.plant);
    // A failed expectation does not end the loop, so the remaining cases still run and the message
    // says which one failed.
    EXPECT_TRUE(b.Reports(c.problem)) << c.file << ": expected " << c.problem;
  }
}

}  // namespace
