/*
 * Tests reading and writing of table files. Parsing must either fill the table completely or leave
 * it empty with an error that leads to the exact sheet, row and column. Writing must produce text
 * that reads back to the same values. Row access by position is covered too, since game code may
 * ask for rows that do not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "foundation/tables/StageTables.h"

namespace {

const char* kMonsterRow = R"({"nameKey":"Mob_A","minSpd":1,"maxSpd":2,"descKey":"Mob_A_Desc","stageBossSize":1.5})";

// The first row is always valid, so the faulty one is row 1 and the error has to count rows
// properly instead of always saying 0.
std::string MonsterFile(const std::string& secondRow) {
  return std::string(R"({"sheets":[{"name":"Monster","list":[)") + kMonsterRow + "," + secondRow + "]}]}";
}

TEST(TableParse, MismatchNamesFileSheetRowAndColumn) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"wrong type", MonsterFile(R"({"nameKey":"B","minSpd":"fast","maxSpd":2,"descKey":"","stageBossSize":1})"),
       R"(entityMonster.json: sheet 0 "Monster", row 1, column "minSpd": expected float)"},
      {"missing column", MonsterFile(R"({"nameKey":"B","minSpd":1,"descKey":"","stageBossSize":1})"),
       R"(entityMonster.json: sheet 0 "Monster", row 1, column "maxSpd": missing (float))"},
      {"column that is not one", MonsterFile(R"({"nameKey":"B","minSpd":1,"maxSpd":2,"descKey":"","stageBossSize":1,"extra":0})"),
       R"(entityMonster.json: sheet 0 "Monster", row 1, column "extra": not a column of this table)"},
      {"row that is no object", MonsterFile("[1,2]"), R"(entityMonster.json: sheet 0 "Monster", row 1: expected an object)"},
      {"not JSON", "{\"sheets\":[", "entityMonster.json: not valid JSON"},
      {"no sheets", "{}", R"(entityMonster.json: no "sheets" list)"},
      {"sheet without rows", R"({"sheets":[{"name":"Monster"}]})", R"(entityMonster.json: sheet 0 "Monster": missing "list")"},
  };
  for (const Case& c : cases) {
    Entity_monster table;
    // Starts with three sheets, so the check below proves that a failure clears what the table
    // held before.
    table.sheets.resize(3);
    std::string error;
    EXPECT_FALSE(ParseTable(c.text, "entityMonster.json", table, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(table.sheets.empty()) << c.what << ": a failed load keeps no partial rows";
  }
}

TEST(TableParse, NestedRecordsAndEnumsAreChecked) {
  // REWARD in capitals marks the spot to fill in. The search is case-sensitive, so the "reward"
  // and "rewardData" columns do not match.
  const std::string base = R"({"sheets":[{"name":"Normal","list":[{"name":"n","explain":"e","prefab":"p","mobHp":1,"mobAtk":1,"bossHp":1,"mobExp":1,"bossExp":1,"monsterKey":["a"],"monsterWeights":[1],"monsterLvWeights":[1],"bossKey":"b","mobGold":1,"bossGold":1,"luckBoxNum":0,"bossCount":1,"bossAtk":1,"reward":"","time":1,"damageCount":0,"rewardData":REWARD}]}]})";
  auto with = [&](const std::string& reward) {
    std::string s = base;
    s.replace(s.find("REWARD"), 6, reward);
    return s;
  };
  Entity_Stage table;
  std::string error;
  EXPECT_TRUE(ParseTable(with(R"([{"type":1,"value":50}])"), "Entity_Stage.json", table, error)) << error;
  ASSERT_EQ(table.Row(0, 0).rewardData.size(), 1u);
  EXPECT_EQ(table.Row(0, 0).rewardData[0].value, 50);

  EXPECT_FALSE(ParseTable(with(R"([{"type":99,"value":50}])"), "Entity_Stage.json", table, error));
  // The path goes from the column to the element to the member, so an error in a nested record can
  // be located as precisely as one in a plain column.
  EXPECT_NE(error.find(R"(column "rewardData": element 0: member "type": enum value 99 outside 0..53)"), std::string::npos) << error;
  EXPECT_FALSE(ParseTable(with(R"([{"type":1}])"), "Entity_Stage.json", table, error));
  EXPECT_NE(error.find(R"(member "value": missing)"), std::string::npos) << error;
  // A fraction is refused for an integer member, not rounded or cut to 2.
  EXPECT_FALSE(ParseTable(with(R"([{"type":1,"value":2.5}])"), "Entity_Stage.json", table, error));
  EXPECT_NE(error.find("expected int"), std::string::npos) << error;
}

TEST(TableParse, WrittenFileReadsBackTheSameRows) {
  Entity_Stage table;
  Entity_Stage::Param p;
  // Quotes, a line break and Korean text must all survive escaping and reading back.
  p.name = "초록 \"들판\"\n";
  // Far beyond the range of a float, so it survives only if the column is handled as a double
  // throughout.
  p.mobHp = 1.25e150;
  // 0.1 has no exact binary form. The comparison below is exact, so the writer must put out enough
  // digits to restore the same float.
  p.mobExp = 0.1f;
  p.monsterKey = {"a", "b"};
  p.monsterWeights = {0.3f, 0.7f};
  p.rewardData = {{1, 50}};
  table.sheets.push_back({"Normal", {p, Entity_Stage::Param{}}});
  const std::string text = WriteTable(table);
  Entity_Stage back;
  std::string error;
  ASSERT_TRUE(ParseTable(text, "Entity_Stage.json", back, error)) << error;
  EXPECT_EQ(back.Row(0, 0).name, p.name);
  EXPECT_EQ(back.Row(0, 0).mobHp, p.mobHp);
  EXPECT_EQ(back.Row(0, 0).mobExp, p.mobExp);
  EXPECT_EQ(back.Row(0, 0).monsterWeights, p.monsterWeights);
  // Comparing the rewritten text also covers the second row and the columns not checked one by
  // one.
  EXPECT_EQ(WriteTable(back), text);
}

TEST(TableRows, PositionOutsideTheSheetLogsOnceAndGivesDefaults) {
  Entity_monster table;
  table.sheets.push_back({"Monster", {{"Mob_A", 1, 2, "d", 1.5f}}});
  engine::LogCapture log;
  EXPECT_EQ(table.Row(0, 0).nameKey, "Mob_A");
  // Row 1 is asked for twice on purpose: the same position may be logged only the first time. -1
  // and 1000000 lie before the start and far past the end.
  for (long long bad : {-1LL, 1LL, 1LL, 1000000LL}) {
    // Row hands back a default row by reference, so callers can read columns without checking
    // first.
    const auto& row = table.Row(0, bad);
    EXPECT_TRUE(row.nameKey.empty());
    EXPECT_EQ(row.maxSpd, 0);
  }
  EXPECT_TRUE(table.Row(5, 0).nameKey.empty());
  EXPECT_EQ(log.Count("entityMonster: row 1 of sheet 0 is outside the table (1 rows)"), 1u);
  EXPECT_EQ(log.Count("outside the table"), 4u);  // -1, 1, 1000000 and the missing sheet, once each
  // TryRow is the way to tell a missing row from an empty one, as it gives null where Row gives
  // defaults.
  EXPECT_EQ(table.TryRow(0, 1), nullptr);
  EXPECT_EQ(table.RowCount(7), 0u);
}

}  // namespace
