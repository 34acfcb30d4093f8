/*
 * Checks the typed key and value store and the config table that fills it from sheet rows. Values
 * are kept as text with a declared type and parsed when asked for, so a wrong type, bad text or
 * missing key shows up on reading, as a log line and a default value, with nothing thrown.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "foundation/tables/ConfigTables.h"

namespace {

TEST(KeyValueManager, TypeRules) {
  KeyValueManager kv;
  kv.AddData("f", ValueType::Float, "1.5");
  kv.AddData("i", ValueType::Int, "42");
  kv.AddData("bad", ValueType::Int, "4x");
  kv.AddData("neg", ValueType::Int, " -7 ");
  // Above the largest 32-bit int, 2147483647, so it must fail as a conversion rather than wrap
  // round.
  kv.AddData("big", ValueType::Int, "3000000000");
  kv.AddData("s", ValueType::String, "a, b");
  struct Case {
    const char* key;
    char as;  // i, f or s
    const char* expect;
    const char* logged;  // a fragment of the logged line, or empty
  } cases[] = {
      {"f", 'f', "1.5", ""},
      {"f", 'i', "0", "Error converting key 'f' to type Int: Invalid type requested for key 'f'. Expected Float, got Int."},
      {"i", 'i', "42", ""},
      {"i", 'f', "0", "Error converting key 'i' to type Float: Invalid type requested for key 'i'. Expected Int, got Float."},
      {"i", 's', "", "Expected Int, got String."},
      {"bad", 'i', "0", "Error converting key 'bad' to type Int: "},
      {"neg", 'i', "-7", ""},
      {"big", 'i', "0", "Error converting key 'big' to type Int"},
      {"s", 's', "a, b", ""},
      {"s", 'f', "0", "Expected String, got Float."},
      {"missing", 'i', "0", "Key 'missing' not found."},
      {"missing", 's', "", "Key 'missing' not found."},
  };
  for (const Case& c : cases) {
    // A capture for each case, so a line logged by one lookup can't satisfy or spoil the next.
    engine::LogCapture log;
    std::string got;
    if (c.as == 'i') got = std::to_string(kv.GetValue<int>(c.key));
    // to_string writes 1.5 as "1.500000", and the first three characters bring it back to the
    // table's form.
    if (c.as == 'f') got = kv.GetValue<float>(c.key) == 0 ? "0" : std::to_string(kv.GetValue<float>(c.key)).substr(0, 3);
    if (c.as == 's') got = kv.GetValue<std::string>(c.key);
    EXPECT_EQ(got, c.expect) << c.key << " as " << c.as;
    // An empty fragment is a check too: a successful lookup must log nothing at all.
    if (*c.logged) EXPECT_TRUE(log.Contains(c.logged)) << c.key << " as " << c.as;
    else EXPECT_TRUE(log.lines().empty()) << c.key << " as " << c.as;
  }
}

TEST(KeyValueManager, EmptyKeySkippedAndLaterRowWins) {
  Entity_GlobalConfig cfg;
  // The same key appears in two sheets, and sheets are read in order, so 3.5 replaces 2. The row
  // with the empty key adds no entry, which leaves one in the store.
  cfg.sheets.push_back({"A", {{0, "minSpawnTime", 1, "2"}, {1, "", 1, "9"}}});
  cfg.sheets.push_back({"B", {{2, "minSpawnTime", 1, "3.5"}}});
  engine::LogCapture log;
  cfg.InitializeKeyValueManager();
  EXPECT_TRUE(cfg.isInit);
  EXPECT_EQ(log.Count("Key is null or empty. Skipping addition."), 1u);
  EXPECT_FLOAT_EQ(cfg.keyValueManager.GetValue<float>("minSpawnTime"), 3.5f);
  EXPECT_EQ(cfg.keyValueManager.data.size(), 1u);
}

TEST(KeyValueManager, CommaLists) {
  struct Case {
    const char* key;
    const char* text;
    std::vector<float> values;
  } sell[] = {
      {"EquipSellCost", "10, 20,30", {10, 20, 30}},
      {"EquipSellCost", "10,2.5", {10, 0}},
      {"Other", "10", {}},  // the key is missing: no prices
  };
  for (const auto& c : sell) {
    Entity_GlobalConfig cfg;
    cfg.sheets.push_back({"A", {{0, c.key, 2, c.text}}});
    cfg.InitializeKeyValueManager();
    engine::LogCapture quiet;
    // Spaces around a number are accepted. In "10,2.5" the second part is not a whole number and
    // becomes 0, while the first keeps its value.
    EXPECT_EQ(cfg.EquipSellCost(), c.values) << c.text;
    EXPECT_EQ(cfg.EquipSellCostValue(), c.values);
  }
  Entity_GlobalConfig cfg;
  cfg.sheets.push_back({"A", {{0, "CatOpenSlotLv", 2, "1,,5"}}});
  cfg.InitializeKeyValueManager();
  // The empty part between the commas becomes 0 and is not dropped, so later numbers keep their
  // positions in the list.
  EXPECT_EQ(cfg.IntCatOpenSlotLv(), (std::vector<int>{1, 0, 5}));
  cfg.keyValueManager.AddData("CatOpenSlotLv", ValueType::String, "7");
  EXPECT_EQ(cfg.IntCatOpenSlotLv(), (std::vector<int>{7}));  // parsed again on every call
}

}  // namespace
