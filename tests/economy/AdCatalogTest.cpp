// The shipped catalogue against the ad table: every goods ad has its catalogue item, paying its row's goods
// (the gold ad's amount comes with the grant, capped), granted with the custom-data function at most the
// row's uses a day; the buffs have none (they are not goods).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::json Read(const std::string& path) {
  std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/" + path);
  return nlohmann::json::parse(in);
}

TEST(AdCatalog, EveryGoodsAdHasItsItemWithTheRowsGoodsAndDayLimit) {
  const nlohmann::json ad = Read("content/tables/Entity_Ad.json");
  const nlohmann::json catalog = Read("content/server/GameCatalog.json");
  std::map<std::string, const nlohmann::json*> items;
  for (const auto& item : catalog["Items"]) items[item["ItemId"].get<std::string>()] = &item;
  int goodsAds = 0;
  for (const auto& row : ad["sheets"][0]["list"]) {
    const std::string id = row["productId"].get<std::string>();
    SCOPED_TRACE(id);
    if (row["index"].get<int>() < 3) {
      EXPECT_EQ(items.count(id), 0u) << "a buff is not a catalogue item";
      continue;
    }
    ++goodsAds;
    ASSERT_EQ(items.count(id), 1u);
    const nlohmann::json& item = *items[id];
    const nlohmann::json reward = nlohmann::json::parse(row["rewardItem"].get<std::string>());
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(item["CustomData"]["GoodsType"], reward[0]["type"]);
    if (id != "AD_Gold") {
      EXPECT_EQ(item["CustomData"]["GoodsValue"], std::to_string(reward[0]["count"].get<int>()));
    }
    EXPECT_EQ(item["grant"]["perDay"], row["buyTypeCount"]);
    EXPECT_EQ(item["grant"]["functions"], nlohmann::json::array({"grantItemsToUserWithCustomData"}));
    if (id == "AD_Gold") {
      EXPECT_TRUE(item["grant"]["goodsTypes"].contains("Gold"));
    }
  }
  EXPECT_EQ(goodsAds, 18);
}

}  // namespace
