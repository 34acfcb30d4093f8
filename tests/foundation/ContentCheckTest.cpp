#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/tables/ContentCheck.h"

namespace {

namespace fs = std::filesystem;
const fs::path kShipped = IDLECATS_SOURCE_DIR "/content/tables";

TEST(ContentCheck, ShippedTablesPassEveryRule) {
  const auto problems = ContentCheck::Run(kShipped);
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// A copy of the shipped tables with one file replaced, so each rule is seen to catch its fault.
struct Broken {
  fs::path dir = fs::temp_directory_path() / ("content_check_" + std::to_string(::getpid()));
  Broken() {
    fs::remove_all(dir);
    fs::copy(kShipped, dir);
  }
  ~Broken() { fs::remove_all(dir); }
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::trunc) << text; }
};

TEST(ContentCheck, CatchesEachKindOfFault) {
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
    Broken b;
    b.Write(c.file, c.text);
    bool found = false;
    for (const auto& p : ContentCheck::Run(b.dir)) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.file << ": expected " << c.problem;
  }
}

}  // namespace
