// The dungeon record and the dungeon grants through the server in-process: the member and value a clear
// writes per mode, a grant kept while the server is out of reach and granted once when it is back (sent
// once, not at every clear), a refused grant dropped, and fast track paying the recorded row for its
// tickets and spending them after.

#include "stages/DungeonManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabSettings.h"
#include "stages/StageManager.h"
#include "stages/StageSpawn_DungeonCandy.h"
#include "stages/StageSpawn_DungeonGold.h"
#include "stages/StageSpawn_DungeonSlotMachineCoin.h"
#include "stages/Ui_popup_Dungeon_fastTrack.h"
#include "stages/ui_Popup_DungeonReward.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

class DungeonManagerTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    tables = AddTables();
    tables->entityStage = std::make_shared<Entity_Stage>();
    for (const char* name : {"Normal", "BossStage", "DungeonCandy", "DungeonSlotMachineCoin", "DungeonGold"}) {
      Entity_Stage::Sheet sheet{name, {}};
      for (int i = 0; i <= 20; ++i) {
        Entity_Stage::Param p;
        p.damageCount = 100.0 * (i + 1);
        const int kind = std::string(name) == "DungeonCandy" ? static_cast<int>(Dev::RewardType::Candy) : 0;
        p.rewardData = {{kind, 100 * (i + 1)}};
        sheet.list.push_back(p);
      }
      tables->entityStage->sheets.push_back(sheet);
    }
    tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
    stages = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    manager = engine::GameObject::Create("DungeonManager")->AddComponent<DungeonManager>();
    Frames(80);
    ASSERT_TRUE(manager->isInit);
    ASSERT_TRUE(goods->IsInit);
  }
  // The server's mail box as the mail box reads it.
  std::vector<::MyInvenData> Mail() {
    inventory_->ReGetUserInventory();
    Frames(20);
    return inventory_->MyInvenData;
  }
  TableManager* tables = nullptr;
  StageManager* stages = nullptr;
  GoodsManager* goods = nullptr;
  DungeonManager* manager = nullptr;
};

TEST_F(DungeonManagerTest, AClearRecordsItsRowUnderTheModesMember) {
  struct Case {
    engine::Routine (*clear)();
    const char* member;
    int value;
  } cases[] = {
      {[] { return StageSpawn_DungeonGold::GetRewards(4); }, "DungeonGold", 4},
      {[] { return StageSpawn_DungeonSlotMachineCoin::GetRewards(7); }, "DungeonSlotMachineCoin", 7},
      {[] { return StageSpawn_DungeonCandy::GetRewards(BigDouble(250)); }, "DungeonCandy", 2},
      {[] { return StageSpawn_DungeonGold::GetRewards(99); }, "DungeonGold", 20},  // past the sheet: its last row
  };
  for (const Case& c : cases) {
    Run(c.clear());
    EXPECT_EQ(manager->NewServerData[c.member].value, c.value) << c.member << " at once";
    Frames(20);
    PlayFabUtil load;
    Run(load.IeRootKeyLoadAllServerData("Dungeon", {}));
    EXPECT_EQ(load.AllServerData["Dungeon"][c.member].value, c.value) << c.member << " on the server";
  }
}

TEST_F(DungeonManagerTest, AGrantKeptWhileTheServerIsAwayIsGrantedOnceWhenItIsBack) {
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";  // nothing answers there
  std::optional<bool> first;
  DungeonManager::GrantReward("골드던전보상", ItemResultData(Dev::RewardType::Gold, BigDouble(500)),
                              [&](bool ok) { first = ok; });
  Frames(200);
  EXPECT_EQ(first, std::optional<bool>(false));
  ASSERT_EQ(DungeonManager::PendingGrants().size(), 1u);

  PlayFab::PlayFabSettings::serverUrl = url;
  DungeonManager::RetryPendingGrants();
  DungeonManager::RetryPendingGrants();  // a second try while the first runs is not sent
  Frames(40);
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());
  DungeonManager::RetryPendingGrants();
  Frames(20);
  auto mail = Mail();
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].GoodsType, Dev::RewardType::Gold);
  EXPECT_EQ(mail[0].GoodsValue, 500);

  // The server's own no ends a grant: it is dropped, not tried again.
  std::optional<bool> refused;
  DungeonManager::GrantReward("골드던전보상", ItemResultData(Dev::RewardType::Gold, BigDouble(3e9)),
                              [&](bool ok) { refused = ok; });
  Frames(40);
  EXPECT_EQ(refused, std::optional<bool>(false));
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());
}

TEST_F(DungeonManagerTest, WhileTheServerIsAwayAClearSendsOnlyItsOwnGrantAndTheKeptOnesGoOnceItIsBack) {
  // A cleared gold dungeon's result popup, as the spawner opens it.
  auto clear = [](int gold) {
    auto* popup = engine::GameObject::Create("Result")->AddComponent<ui_Popup_DungeonReward>();
    popup->text = "골드던전보상";
    popup->itemResultData = std::make_shared<ItemResultData>(Dev::RewardType::Gold, BigDouble(gold));
    popup->Init(Dev::StageFlowType::DungeonGold_Success, Dev::RewardType::GoldDungeonTicket);
  };
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";  // nothing answers there
  engine::LogCapture log;
  for (int gold : {100, 200, 300}) {
    clear(gold);
    Frames(200);
  }
  EXPECT_EQ(log.Count("보상 실패"), 3u) << "one send a clear, not every kept grant again";
  EXPECT_EQ(DungeonManager::PendingGrants().size(), 3u);

  PlayFab::PlayFabSettings::serverUrl = url;
  clear(400);
  Frames(100);  // its answer sends the kept three
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());
  clear(500);
  Frames(40);
  std::vector<int> paid;
  for (const ::MyInvenData& m : Mail()) paid.push_back(m.GoodsValue);
  std::sort(paid.begin(), paid.end());
  EXPECT_EQ(paid, (std::vector<int>{100, 200, 300, 400, 500})) << "each grant once";
}

TEST_F(DungeonManagerTest, FastTrackPaysTheRecordedRowForItsTicketsAndSpendsThemWhenGranted) {
  const auto ticket = static_cast<size_t>(Dev::RewardType::GoldDungeonTicket);
  goods->goodsDatas[ticket].SetValue(BigDouble(6));
  stages->SetStage(Dev::StageType::DungeonGold, 12);
  auto* popup = engine::GameObject::Create("FastTrack")->AddComponent<Ui_popup_Dungeon_fastTrack>();
  popup->stageType = Dev::StageType::DungeonGold;
  popup->rewardType = Dev::RewardType::GoldDungeonTicket;
  popup->Init({{"DungeonGold", {10, std::nullopt, std::nullopt}}});
  Frames(2);
  for (int i = 0; i < 3; ++i) popup->Up();
  EXPECT_EQ(popup->usedCount, BigDouble(4));
  popup->GetFastTrack();
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::GoldDungeonTicket), BigDouble(6)) << "nothing spent before the grant";
  Frames(40);
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::GoldDungeonTicket), BigDouble(2));
  auto mail = Mail();
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].GoodsValue, 4 * 1100);  // row 10 pays 1100
  EXPECT_EQ(mail[0].GoodsType, Dev::RewardType::Gold);
  EXPECT_EQ(mail[0].GoodsDesc.rfind("골드던전보상 x ", 0), 0u) << mail[0].GoodsDesc;
}

TEST_F(DungeonManagerTest, AnUnreadablePendingListReadsAsEmptyAndARecordOutsideTheSheetAsNone) {
  ObscuredPrefsManager::Set(DungeonManager::kPendingGrantsKey, "[{oops");
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());
  EXPECT_EQ(DungeonManager::RecordRow({{"DungeonGold", {21, std::nullopt, std::nullopt}}}, Dev::StageType::DungeonGold), -1);
  EXPECT_EQ(DungeonManager::RecordRow({{"DungeonGold", {-1, std::nullopt, std::nullopt}}}, Dev::StageType::DungeonGold), -1);
  EXPECT_EQ(DungeonManager::RecordRow({{"DungeonGold", {20, std::nullopt, std::nullopt}}}, Dev::StageType::DungeonGold), 20);
}

}  // namespace
