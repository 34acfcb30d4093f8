// The cat content the rules rely on: cool times above 0, merge counts above 0 below the top grade, ten grades
// per species, slot rows that open one slot at the start and six at the end in stage order, affinity levels
// without gaps.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#ifndef IDLECATS_SOURCE_DIR
#define IDLECATS_SOURCE_DIR "."
#endif

namespace {
nlohmann::json Sheets(const std::string& table) {
  std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/content/tables/" + table + ".json");
  return nlohmann::json::parse(in).at("sheets");
}
}  // namespace

TEST(CatContent, EverySpeciesHasTenGradesThatAttackAndMerge) {
  const nlohmann::json sheets = Sheets("Entity_NewCatList");
  ASSERT_FALSE(sheets.empty());
  for (const auto& sheet : sheets) {
    EXPECT_EQ(sheet.at("list").size(), 10u) << sheet.at("name");
    const auto& rows = sheet.at("list");
    for (size_t g = 0; g < rows.size(); ++g) {
      EXPECT_GT(rows[g].at("coolTime").get<float>(), 0) << rows[g].at("hash");
      if (g + 1 < rows.size()) {  // the top grade never merges
        EXPECT_GT(rows[g].at("mergeCount").get<int>(), 0) << rows[g].at("hash");
      }
    }
  }
}

TEST(CatContent, SlotsOpenInStageOrderFromOneToSix) {
  const nlohmann::json sheets = Sheets("Entity_ContentOpen");
  const auto& rows = sheets.at(0).at("list");
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(rows.front().at("openStageIndex").get<int>(), 1);
  EXPECT_EQ(rows.back().at("catSlotNumber").get<int>(), 6);
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_GT(rows[i].at("openStageIndex").get<int>(), rows[i - 1].at("openStageIndex").get<int>()) << i;
}

TEST(CatContent, AffinityLevelsAscendWithoutGaps) {
  const nlohmann::json sheets = Sheets("Entity_Affinity");
  const auto& rows = sheets.at(0).at("list");
  ASSERT_FALSE(rows.empty());
  for (size_t i = 1; i < rows.size(); ++i) {
    const int step = rows[i].at("lv").get<int>() - rows[i - 1].at("lv").get<int>();
    EXPECT_TRUE(step == 0 || step == 1) << "row " << i;
  }
}
