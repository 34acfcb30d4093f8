// The mail box's reading of the back end's answers: catalogue goods data, instance custom data over it, hidden
// bundle bodies, and kinds and amounts that do not read.

#include "rewards/PlayFabInventory.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/foundation/GameDeviceFixture.h"

using PlayFab::CatalogItem;
using PlayFab::ItemInstance;

// Feeds hand-built back-end answers straight into the component's handlers and checks the mail
// list they leave. SetUp delivers the catalogue first, because an inventory entry falls back on
// the cached goods data for whatever its own custom data does not set. One test reads that cache.
// The other passes an inventory answer, compares MyInvenData with a table row by row, and then
// passes an empty answer.
class PlayFabInventoryTest : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    inventory = engine::GameObject::Create("PlayFabInventory")->AddComponent<PlayFabInventory>();
    PlayFab::GetCatalogItemsResult catalog;
    catalog.Catalog = {
        {"Cat_S_Random", "", R"({"GoodsType":"CatItem","GoodsValue":"1","EtcData":"{\"group\":\"Random\",\"grade\":\"S\"}"})", {}},
        {"ChaterRewardReward", "", R"({"GoodsType":"None","GoodsValue":"0","GoodsDesc":"챕터 보상","GoodsDescEn":"Chapter reward"})", {}},
        {"Broken", "", "{not json", {}},
        {"Plain", "", "", {}},
    };
    // The capture lasts to the end of SetUp and so covers the parse of the malformed "Broken"
    // entry.
    engine::LogCapture quiet;
    inventory->OnCatalog(catalog);
  }
  PlayFabInventory* inventory = nullptr;
};

TEST_F(PlayFabInventoryTest, CatalogueItemsWithReadableCustomDataAreCached) {
  const auto& data = inventory->GetCatalogData();
  ASSERT_EQ(data.size(), 2u) << "unreadable and empty custom data are skipped";
  // This item's JSON has no GoodsDesc, so the field reads as empty rather than dropping the item.
  // Its GoodsID comes from the item's own id, which the JSON does not repeat.
  EXPECT_EQ(data.at("Cat_S_Random").GoodsDesc, "");
  EXPECT_EQ(data.at("Cat_S_Random").GoodsID, "Cat_S_Random");
  EXPECT_EQ(data.at("ChaterRewardReward").GoodsDescEn, "Chapter reward");
}

TEST_F(PlayFabInventoryTest, InstancesBecomeMailEntriesInTheAnswersOrder) {
  struct Case {
    const char* name;
    ItemInstance item;
    Dev::RewardType type;
    BigDouble value;
    std::string desc;
  };
  // Order matters here: results are compared by index, and the checks after the loop pick out rows
  // 0, 8 and 9. Custom data replaces single fields only, so a row that sets just GoodsType and
  // GoodsValue keeps the catalogue's description. Kinds match without regard to case or
  // surrounding quotes, so "\"gold\"" is Gold.
  const Case cases[] = {
      {"a catalogue cat", {"Cat_S_Random", "i1", {}, {}, {}, {}}, Dev::RewardType::CatItem, 1, ""},
      {"custom data over the catalogue", {"ChaterRewardReward", "i2", {{"GoodsType", "Gold"}, {"GoodsValue", "500"}, {"GoodsDesc", "1챕터보상 x 500"}}, {}, {}, {}},
       Dev::RewardType::Gold, 500, "1챕터보상 x 500"},
      {"quoted texts", {"ChaterRewardReward", "i3", {{"GoodsType", "\"gold\""}, {"GoodsValue", "\"7\""}}, {}, {}, {}},
       Dev::RewardType::Gold, 7, "챕터 보상"},
      {"a fraction, cut down", {"ChaterRewardReward", "i4", {{"GoodsType", "Gem"}, {"GoodsValue", "2.5"}}, {}, {}, {}},
       Dev::RewardType::Gem, 2, "챕터 보상"},
      {"an exponent", {"ChaterRewardReward", "i5", {{"GoodsType", "Gem"}, {"GoodsValue", "1E+25"}}, {}, {}, {}},
       Dev::RewardType::Gem, BigDouble(1, 25), "챕터 보상"},
      {"beyond an int", {"ChaterRewardReward", "i10", {{"GoodsType", "Gold"}, {"GoodsValue", "3000000000"}}, {}, {}, {}},
       Dev::RewardType::Gold, 3e9, "챕터 보상"},
      {"not a number", {"ChaterRewardReward", "i11", {{"GoodsType", "Gold"}, {"GoodsValue", "lots"}}, {}, {}, {}},
       Dev::RewardType::Gold, 0, "챕터 보상"},
      {"an unknown kind", {"ChaterRewardReward", "i6", {{"GoodsType", "Diamonds"}, {"GoodsValue", "3"}}, {}, {}, {}},
       Dev::RewardType::None, 3, "챕터 보상"},
      {"an item the catalogue lacks", {"Gone", "i7", {}, {}, {}, {}}, Dev::RewardType::None, 0, ""},
      {"a bundle part", {"Plain", "i9", {{"GoodsType", "Candy"}, {"GoodsValue", "4"}}, std::string("i8"), {}, {}},
       Dev::RewardType::Candy, 4, ""},
  };
  PlayFab::GetUserInventoryResult answer;
  for (const auto& c : cases) answer.Inventory.push_back(c.item);
  // The bundle's own instance goes in just before its part, so eleven instances are sent and ten
  // entries must remain. The part points back to it through the parent id i8.
  answer.Inventory.insert(answer.Inventory.end() - 1, ItemInstance{"Bundle", "i8", {}, {}, {"Plain"}, {}});
  engine::LogCapture quiet;
  inventory->OnInventory(answer);
  ASSERT_EQ(inventory->MyInvenData.size(), std::size(cases)) << "the bundle's own instance is hidden";
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& mail = inventory->MyInvenData[i];
    EXPECT_EQ(mail.ItemInstanceId, cases[i].item.ItemInstanceId);
    EXPECT_EQ(mail.GoodsType, cases[i].type);
    EXPECT_EQ(mail.GoodsValue, cases[i].value);
    EXPECT_EQ(mail.GoodsDesc, cases[i].desc);
  }
  // In the catalogue the extra data is JSON held as an escaped string inside JSON. The entry must
  // carry it with one level of escaping removed.
  EXPECT_EQ(inventory->MyInvenData[0].EtcData, std::optional<std::string>(R"({"group":"Random","grade":"S"})"));
  EXPECT_FALSE(inventory->MyInvenData[8].EtcData) << "no extra data for an item the catalogue lacks";
  EXPECT_EQ(inventory->MyInvenData[9].BundleParentId, std::optional<std::string>("i8"));
  EXPECT_TRUE(inventory->HasRedDot());
  EXPECT_EQ(inventory->GetRedDotType(), RedDotType::Inventory);

  inventory->OnInventory({});
  EXPECT_TRUE(inventory->MyInvenData.empty()) << "each answer rebuilds the list";
  EXPECT_FALSE(inventory->HasRedDot());
}
