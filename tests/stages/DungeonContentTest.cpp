// The shipped dungeon content against what the dungeons rely on: rising gold and slot-coin rows whose row 0
// pays the mode's goods, rising candy thresholds whose last is out of reach, and server caps on the dungeon
// grant that hold the largest reward of a full fast track and a day of automatic runs and no more, and defence rows
// that draw known monsters at levels of the normal sheet.

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "combat/CombatModels.h"
#include "foundation/Dev.h"
#include "stages/Ui_popup_Dungeon_fastTrack.h"
#include "stages/ui_Popup_DungeonReward.h"

namespace {

nlohmann::json Read(const std::string& path) {
  std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/" + path);
  return nlohmann::json::parse(in);
}

const nlohmann::json& Sheet(const nlohmann::json& stages, const std::string& name) {
  for (const auto& sheet : stages["sheets"])
    if (sheet["name"] == name) return sheet;
  throw std::out_of_range(name);
}

TEST(DungeonContent, SheetsRiseAndPayTheModesGoods) {
  const nlohmann::json stages = Read("content/tables/Entity_Stage.json");
  struct Mode {
    const char* sheet;
    Dev::RewardType goods;
  } modes[] = {{"DungeonGold", Dev::RewardType::Gold},
               {"DungeonSlotMachineCoin", Dev::RewardType::SlotMachineCoin},
               {"DungeonCandy", Dev::RewardType::Candy}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.sheet);
    const auto& rows = Sheet(stages, m.sheet)["list"];
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0]["rewardData"][0]["type"].get<int>(), static_cast<int>(m.goods));
    for (size_t i = 1; i < rows.size(); ++i) {
      EXPECT_GE(rows[i]["bossHp"].get<double>(), rows[i - 1]["bossHp"].get<double>()) << i;
      EXPECT_GT(rows[i]["rewardData"][0]["value"].get<double>(), rows[i - 1]["rewardData"][0]["value"].get<double>())
          << i;
    }
  }
  const auto& candy = Sheet(stages, "DungeonCandy")["list"];
  for (size_t i = 1; i < candy.size(); ++i)
    EXPECT_GT(candy[i]["damageCount"].get<double>(), candy[i - 1]["damageCount"].get<double>()) << i;
  EXPECT_GE(candy.back()["damageCount"].get<double>(), 1e100) << "the last threshold is out of reach";
}

TEST(DungeonContent, TheDungeonGrantsCapsHoldWhatTheDungeonsPayAndNoMore) {
  const nlohmann::json stages = Read("content/tables/Entity_Stage.json");
  const nlohmann::json catalog = Read("content/server/GameCatalog.json");
  const nlohmann::json* grant = nullptr;
  for (const auto& item : catalog["Items"])
    if (item["ItemId"] == "DailyDungeonReward") grant = &item["grant"];
  ASSERT_NE(grant, nullptr);
  double goldBuff = 0;
  const nlohmann::json config = Read("content/tables/Entity_GlobalConfig.json");
  for (const auto& sheet : config["sheets"])
    for (const auto& row : sheet["list"])
      if (row["name"] == "package_day_gold_200_001_Value") goldBuff = std::stod(row["value"].get<std::string>());
  EXPECT_GT(goldBuff, 0);
  const int most = Ui_popup_Dungeon_fastTrack::kDefaultMaxCount;
  struct Dungeon {
    const char* sheet;
    bool fastTrack;
  } dungeons[] = {{"DungeonGold", true},         {"DungeonSlotMachineCoin", true}, {"DungeonCandy", true},
                  {"DungeonDamageRank", false}, {"DungeonDefence", false}};
  std::set<std::string> paid;
  for (const auto& d : dungeons) {
    SCOPED_TRACE(d.sheet);
    const auto& rows = Sheet(stages, d.sheet)["list"];
    const std::string goods = Dev::ToString(static_cast<Dev::RewardType>(rows[0]["rewardData"][0]["type"].get<int>()));
    double largest = 0;
    for (const auto& row : rows) largest = std::max(largest, row["rewardData"][0]["value"].get<double>());
    ASSERT_TRUE((*grant)["goodsTypes"].contains(goods)) << goods;
    paid.insert(goods);
    const double cap = (*grant)["goodsTypes"][goods].get<double>();
    const double mostPaid = d.fastTrack ? largest * most : largest;  // a full fast track of the top row
    EXPECT_GE(cap, mostPaid) << goods;
    if (goods == "Gold") {
      EXPECT_GE(cap, largest * (1 + goldBuff)) << "a buffed clear";
    }
    // A forged client takes no more than the game could pay in one grant.
    EXPECT_LE(cap, std::max(mostPaid, goods == "Gold" ? largest * (1 + goldBuff) : 0.0)) << goods;
  }
  for (const auto& [goods, cap] : (*grant)["goodsTypes"].items())
    EXPECT_TRUE(paid.contains(goods)) << goods << " is capped but no dungeon pays it";
  // An automatic run lasts at least the result popup's countdown: a day holds at most this many clears.
  const int runsADay = 24 * 60 * 60 / ui_Popup_DungeonReward::kCountdown;
  EXPECT_GT((*grant)["perDay"].get<int>(), runsADay);
}

TEST(DungeonContent, DefenceRowsDrawKnownMonstersAtLevelsOfTheNormalSheet) {
  const nlohmann::json stages = Read("content/tables/Entity_Stage.json");
  const size_t normalRows = Sheet(stages, "Normal")["list"].size();
  std::set<std::string> models;
  for (const CombatModel& m : CombatModels::All()) models.insert(m.key);
  const auto& rows = Sheet(stages, "DungeonDefence")["list"];
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& keys = rows[i]["monsterKey"];
    const auto& weights = rows[i]["monsterWeights"];
    const auto& levels = rows[i]["monsterLvWeights"];
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(weights.size(), keys.size());
    EXPECT_EQ(levels.size(), keys.size());
    double positive = 0;
    for (const auto& w : weights) positive += std::max(0.0, w.get<double>());
    EXPECT_GT(positive, 0);
    for (const auto& level : levels) {
      EXPECT_GE(level.get<int>(), 1);
      EXPECT_LT(static_cast<size_t>(level.get<int>()), normalRows);
    }
    for (const auto& key : keys) EXPECT_TRUE(models.count(key.get<std::string>())) << key;
  }
}

}  // namespace
