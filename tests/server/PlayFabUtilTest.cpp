// The game's grant, root-entry and inventory clients against the server in-process, on the shipped catalogue:
// what a grant sends arrives in the mail box as the mail box reads it; root-key saves change one entry in its
// stored form and hand the written map back.

#include "server/PlayFabUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include "backend/Server.h"
#include "backend/storage/Storage.h"
#include "engine/base/HttpClient.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/FormatHelper.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/RewardGiver.h"
#include "server/PlayFabLogin.h"
#include "tests/server/EmbeddedServerFixture.h"

using namespace PlayFab;
using Mode = PlayFabUtil::DataUpdateMode;

// Grants, root-key saves and loads run through the game's clients and are checked at both ends: in
// the callback's answer and in what the server stored. Grants go through RewardGiver, and the mail
// box is refetched before its entries are compared. The save routines are run to their end, after
// which the maps in the PlayFabUtil object are compared with the stored text. The answers arrive
// only while frames tick, so each check comes after a wait.
class PlayFabUtilTest : public EmbeddedServerFixture {};

TEST_F(PlayFabUtilTest, GrantedRewardsArriveInTheMailBoxAsTheMailBoxReadsThem) {
  struct Case {
    const char* name;
    const char* key;
    std::string desc;
    Dev::RewardType type;
    double amount;
    bool granted;
    double mailValue;
    std::string grantId;
  };
  const Case cases[] = {
      {"chapter 1's 100 gems", "ChaterRewardReward", "1챕터보상", Dev::RewardType::Gem, 100, true, 100,
       playerId_ + "-chapter-0"},
      {"a chapter reward no row pays", "ChaterRewardReward", "1챕터보상", Dev::RewardType::Gold, 1500, false, 0,
       playerId_ + "-chapter-1"},
      {"3.5 gems arrive as 3", "DailyDungeonReward", "랭킹던전보상", Dev::RewardType::Gem, 3.5, true, 3, ""},
      {"a candy dungeon reward", "DailyDungeonReward", "캔디던전보상", Dev::RewardType::Candy, 200, true, 200, ""},
      {"gold over the dungeon's cap", "DailyDungeonReward", "골드던전보상", Dev::RewardType::Gold, 3e9, false, 0, ""},
      {"a cat is never mailed this way", "ChaterRewardReward", "cat", Dev::RewardType::CatItem, 1, false, 0,
       playerId_ + "-chapter-2"},
  };
  // Points into cases, which outlives it. Mail i is compared with expected i, so the order of the
  // accepted grants is checked as well as their content.
  std::vector<const Case*> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<bool> reported;
    int calls = 0;
    // The callback holds references to this iteration's locals, so its answer has to arrive within
    // the 20 frames below. The call counter tells a missing or doubled callback from a wrong
    // answer.
    RewardGiver::Instance()->GrantCustomReward(c.key, c.desc, ItemResultData(c.type, BigDouble(c.amount)),
                                               [&](bool ok) {
                                                 reported = ok;
                                                 ++calls;
                                               },
                                               c.grantId);
    Frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, std::optional<bool>(c.granted));
    if (c.granted) expected.push_back(&c);
  }
  inventory_->ReGetUserInventory();
  Frames(20);
  // Three of the six cases are granted, so a refused grant that still left a mail would show here
  // as a fourth entry.
  ASSERT_EQ(inventory_->MyInvenData.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i]->name);
    const auto& mail = inventory_->MyInvenData[i];
    EXPECT_EQ(mail.GoodsType, expected[i]->type);
    EXPECT_EQ(mail.GoodsValue, BigDouble(expected[i]->mailValue));
    // The description is built from the amount sent, not the amount mailed: the 3.5 gem case has a
    // GoodsValue of 3, but its text formats 3.5.
    EXPECT_EQ(mail.GoodsDesc, expected[i]->desc + " x " + FormatHelper::Format(BigDouble(expected[i]->amount), 2, true));
    EXPECT_FALSE(mail.ItemInstanceId.empty());
  }
  ASSERT_FALSE(inventory_->GetCatalogData().empty()) << "the catalogue was fetched first";
  EXPECT_EQ(inventory_->GetCatalogData().at("Cat_SR_Random").EtcData, R"({"group":"Random","grade":"SR"})");
}

TEST_F(PlayFabUtilTest, AGrantIdMakesARepeatedGrantOneMail) {
  int granted = 0;
  for (int i = 0; i < 2; ++i) {
    RewardGiver::Instance()->GrantCustomReward("DailyDungeonReward", "골드던전보상",
                                               ItemResultData(Dev::RewardType::Gold, BigDouble(100)),
                                               [&](bool ok) { granted += ok; }, "dungeon-gold-2026-01-01");
    Frames(20);
  }
  // Both rounds send the same grant id and both callbacks must report true, which brings the
  // counter to 2 while the mail box gains one entry.
  EXPECT_EQ(granted, 2) << "the repeat answers the first result";
  inventory_->ReGetUserInventory();
  Frames(20);
  EXPECT_EQ(inventory_->MyInvenData.size(), 1u);
}

TEST_F(PlayFabUtilTest, RootKeySavesChangeOneEntryAndHandBackTheWrittenMap) {
  PlayFabUtil save;
  std::optional<ServerSaveResult> result;
  Run(save.IeSaveServerData("Dungeon", "DungeonCandy", Mode::Overwrite, 15, [&](ServerSaveResult r) { result = r; }));
  EXPECT_EQ(result, ServerSaveResult::Success);
  ASSERT_TRUE(save.AllServerData.count("Dungeon"));
  EXPECT_EQ(save.AllServerData["Dungeon"]["DungeonCandy"].value, 15);
  // The time is read back from the written map instead of being predicted, then spliced into the
  // expected text, so the stored entry can be compared to the last character.
  std::string when = save.AllServerData["Dungeon"]["DungeonCandy"].lastTime.value_or("");
  EXPECT_TRUE(engine::ParseDateTime(when, "yyyy-MM-dd HH:mm:ss")) << when;
  EXPECT_EQ(Stored("Dungeon"), R"({"DungeonCandy":{"value":15,"lastTime":")" + when + R"(","expireTime":null}})");

  // A literal null is an empty map; the one-key save writes the key's own entry.
  PlayFabUtil::SetUserData({{"Attendance", "null"}});
  // SetUserData is given no callback here, so these frames let the write land before the save
  // reads the key.
  Frames(10);
  std::optional<bool> saved;
  PlayFabUtil one;
  Run(one.IeSaveServerData("Attendance", Mode::Add, 1, [&](bool ok) { saved = ok; }));
  EXPECT_EQ(saved, std::optional<bool>(true));
  // Add starts from 0 when the entry is absent, so 0 + 1 gives 1. This shorter overload reports a
  // bool and leaves its entry in NewServerData under the key itself.
  EXPECT_EQ(one.NewServerData["Attendance"].value, 1);

  // A new object starts without the map that the first save filled, so the 15 has to come from the
  // server.
  PlayFabUtil load;
  bool loaded = false;
  Run(load.IeRootKeyLoadAllServerData("Dungeon", [&] { loaded = true; }));
  EXPECT_TRUE(loaded);
  EXPECT_EQ(load.AllServerData["Dungeon"]["DungeonCandy"].value, 15);

  // Unreadable stored text: nothing is written and the caller hears JsonParseFail; a load reads it as empty.
  PlayFabUtil::SetUserData({{"AD", "[broken"}});
  Frames(10);
  PlayFabUtil ad;
  Run(ad.IeSaveServerData("AD", "slot1", Mode::Add, 1, [&](ServerSaveResult r) { result = r; }));
  EXPECT_EQ(result, ServerSaveResult::JsonParseFail);
  // The broken text must survive the failed save; writing a new map over it would lose whatever
  // the player had there.
  EXPECT_EQ(Stored("AD"), "[broken");
  Run(ad.IeRootKeyLoadAllServerData("AD", [] {}));
  // Using at demands that the load created an entry for the root key, where operator[] would add
  // an empty one and hide its absence.
  EXPECT_TRUE(ad.AllServerData.at("AD").empty());
}

TEST_F(PlayFabUtilTest, TheDeletionMarkIsWrittenInTheGamesFormAndStopsGrants) {
  std::optional<bool> saved;
  PlayFabUtil mark;
  Run(mark.IeSaveServerData("DeletedPlayerData", Mode::Add, 1, [&](bool ok) { saved = ok; }));
  EXPECT_EQ(saved, std::optional<bool>(true));
  std::string when = mark.NewServerData["DeletedPlayerData"].lastTime.value_or("");
  EXPECT_TRUE(engine::ParseDateTime(when, "yyyy-MM-dd HH:mm:ss")) << when;
  EXPECT_EQ(Stored("DeletedPlayerData"),
            R"({"DeletedPlayerData":{"value":1,"lastTime":")" + when + R"(","expireTime":null}})");
  // The storage has its own reader for the mark, so the form the client writes must be one that
  // reader recognises.
  EXPECT_TRUE(server_->storage().DeletionMark(playerId_));
  std::optional<bool> granted;
  PlayFabUtil grant;
  Run(grant.GrantItemsToUser({"DailyReward"}, [&](bool ok) { granted = ok; }));
  // The same account could be granted items before the mark, so this false shows that the mark
  // stops the grant.
  EXPECT_EQ(granted, std::optional<bool>(false));
}
