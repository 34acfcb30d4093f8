// The dungeon record and the dungeon grants through the server in-process: the member and value a clear
// writes per mode, a grant kept while the server is out of reach and granted once when it is back (sent
// once, not at every clear), a refused grant dropped, and fast track taking its tickets first, one at a
// time, and getting them back when the server refuses.

#include "stages/DungeonManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabSettings.h"
#include "rewards/KeptGrants.h"
#include "stages/StageManager.h"
#include "stages/StageSpawn_DungeonCandy.h"
#include "stages/StageSpawn_DungeonGold.h"
#include "stages/StageSpawn_DungeonSlotMachineCoin.h"
#include "stages/Ui_popup_Dungeon_fastTrack.h"
#include "stages/ui_Popup_DungeonReward.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

// Each test starts with a fresh set of tables, the three managers and the in-process server
// started by the base fixture. The tables are filled before the managers exist, so nothing can
// initialise against an empty stage table.
class DungeonManagerTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    tables = AddTables();
    tables->entityStage = std::make_shared<Entity_Stage>();
    for (const char* name : {"Normal", "BossStage", "DungeonCandy", "DungeonSlotMachineCoin", "DungeonGold"}) {
      Entity_Stage::Sheet sheet{name, {}};
      // Row indexes run from 0 to 20, so 20 is the highest record a clear can store. Row i pays
      // 100 x (i + 1): row 4 pays 500 and row 10 pays 1100, the figure the fast track test
      // multiplies.
      for (int i = 0; i <= 20; ++i) {
        Entity_Stage::Param p;
        // Damage thresholds climb by 100 a row. The candy clear is judged against them: a total of
        // 250 passes 100 and 200 but not 300.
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
    // Initialisation is spread over frames. A failed assertion here is fatal, and GoogleTest then
    // skips the test body, so no test runs against half-ready managers.
    Frames(80);
    ASSERT_TRUE(manager->isInit);
    ASSERT_TRUE(goods->IsInit);
  }
  // The server's mail box as the mail box reads it.
  std::vector<::MyInvenData> Mail() {
    // The reload is answered over several frames, so the list is read only after 20 of them. It is
    // returned by value, which lets callers loop over the result directly and keep it across later
    // reloads.
    inventory_->ReGetUserInventory();
    Frames(20);
    return inventory_->MyInvenData;
  }
  TableManager* tables = nullptr;
  StageManager* stages = nullptr;
  GoodsManager* goods = nullptr;
  DungeonManager* manager = nullptr;
};

// Each mode's reward routine is run to its end, then its record is looked up twice: in the
// manager's own map and in what the server holds.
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
  // The cases share one player, so the last one overwrites the first gold record: 4 becomes 20,
  // because 99 lies past the sheet and is pulled back to its last row.
  for (const Case& c : cases) {
    Run(c.clear());
    EXPECT_EQ(manager->NewServerData[c.member].value, c.value) << c.member << " at once";
    Frames(20);
    // A separate loader fetches the data again, so the value compared comes from the server's
    // answer and not from the map the clear has just changed.
    PlayFabUtil load;
    Run(load.IeRootKeyLoadAllServerData("Dungeon", {}));
    EXPECT_EQ(load.AllServerData["Dungeon"][c.member].value, c.value) << c.member << " on the server";
  }
}

// Two ways a grant can fail are told apart by what stays in the pending list. No answer keeps the
// grant for a later retry, while a refusal removes it; the callback gets false both times.
TEST_F(DungeonManagerTest, AGrantKeptWhileTheServerIsAwayIsGrantedOnceWhenItIsBack) {
  // The address is a static setting shared by every request, so the working one is saved here and
  // put back before the retry.
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";  // nothing answers there
  // An optional separates three outcomes: the callback has not run, it ran with false, or it ran
  // with true. A plain bool starting at false would hide a callback that was not called.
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
  // The list is empty by now, so this call must send nothing. A grant sent twice would show up as
  // a second mail below.
  DungeonManager::RetryPendingGrants();
  Frames(20);
  auto mail = Mail();
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].GoodsType, Dev::RewardType::Gold);
  EXPECT_EQ(mail[0].GoodsValue, 500);

  // The server's own no ends a grant: it is dropped, not tried again.
  std::optional<bool> refused;
  // 3e9 is an amount the server turns down. The connection works this time, so the false comes
  // from an answer and not from a timeout.
  DungeonManager::GrantReward("골드던전보상", ItemResultData(Dev::RewardType::Gold, BigDouble(3e9)),
                              [&](bool ok) { refused = ok; });
  Frames(40);
  EXPECT_EQ(refused, std::optional<bool>(false));
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());
}

// Keeps the cost of an outage flat: a clear made offline tries its own grant only, and the first
// clear that gets an answer releases the ones kept before it.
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
  // 200 frames pass after each clear so that its send has failed before the next one starts.
  for (int gold : {100, 200, 300}) {
    clear(gold);
    Frames(200);
  }
  // Resending the whole list at every clear would log 1 + 2 + 3 = 6 failures here instead of 3.
  EXPECT_EQ(log.Count("보상 실패"), 3u) << "one send a clear, not every kept grant again";
  EXPECT_EQ(DungeonManager::PendingGrants().size(), 3u);

  PlayFab::PlayFabSettings::serverUrl = url;
  clear(400);
  Frames(100);  // its answer sends the kept three
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());
  // One more clear with nothing pending. If the kept grants were still remembered somewhere, this
  // answer would send them again and the amounts below would hold duplicates.
  clear(500);
  Frames(40);
  std::vector<int> paid;
  for (const ::MyInvenData& m : Mail()) paid.push_back(m.GoodsValue.ToInt());
  // Only the amounts and how often they occur matter, so the order of arrival is removed before
  // comparing.
  std::sort(paid.begin(), paid.end());
  EXPECT_EQ(paid, (std::vector<int>{100, 200, 300, 400, 500})) << "each grant once";
}

// One table of steps drives the same wallet, mail box and pending list. Each step starts from what
// the one before it left, so the rows cannot be reordered or run alone.
TEST_F(DungeonManagerTest, FastTrackTakesItsTicketsFirstOneAtATimeAndGetsThemBackWhenTheServerRefuses) {
  GoodsData& tickets = goods->goodsDatas[static_cast<size_t>(Dev::RewardType::GoldDungeonTicket)];
  tickets.SetValue(BigDouble(6));
  // The stage is set to 12 while the record handed to the popup says 10. The 4400 expected for
  // four tickets is 4 x 1100, row 10's pay, so the record decides the reward and not the stage.
  stages->SetStage(Dev::StageType::DungeonGold, 12);
  // A reference into the loaded table lets each step change what row 10 pays. It stays valid
  // because the sheets are not resized during the test, and the lambda throws because a reference
  // has to bind to something.
  int& rowTen = [this]() -> int& {
    for (auto& sheet : tables->entityStage->sheets)
      if (sheet.name == "DungeonGold") return sheet.list[10].rewardData[0].value;
    throw std::logic_error("no gold sheet");
  }();
  ASSERT_EQ(rowTen, 1100);
  auto* popup = engine::GameObject::Create("FastTrack")->AddComponent<Ui_popup_Dungeon_fastTrack>();
  popup->stageType = Dev::StageType::DungeonGold;
  popup->rewardType = Dev::RewardType::GoldDungeonTicket;
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  const std::string away = "http://127.0.0.1:1";  // nothing answers there

  enum class Do { Press, Reconnect };
  // The ticket count runs 6 - 4 = 2, stays 2 for the refused press, drops to 1 offline and stays
  // there. In the last step one is taken and handed back, which also ends at 1.
  struct Step {
    const char* what;
    Do act;
    bool offline;
    int count;   // tickets chosen
    int pays;    // what row 10 pays
    int frames;  // then run (0: the next step comes before the answer)
    double ticketsAfter;
    size_t pendingAfter;
    std::vector<int> mailAfter;  // read when online and run
  } steps[] = {
      {"four tickets: taken at once", Do::Press, false, 4, 1100, 0, 2, 1, {}},
      {"again before the answer: refused", Do::Press, false, 1, 1100, 40, 2, 0, {4400}},
      {"offline: taken, kept", Do::Press, true, 1, 1100, 200, 1, 1, {}},
      {"again offline: refused", Do::Press, true, 1, 1100, 200, 1, 1, {}},
      {"back: the kept one lands once", Do::Reconnect, false, 0, 1100, 40, 1, 0, {4400, 1100}},
      {"more than owned: refused", Do::Press, false, 2, 1100, 40, 1, 0, {4400, 1100}},
      {"refused by the server: given back", Do::Press, false, 1, 2100000000, 40, 1, 0, {4400, 1100}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    rowTen = step.pays;
    PlayFab::PlayFabSettings::serverUrl = step.offline ? away : url;
    if (step.act == Do::Reconnect) {
      Mail();  // any answered exchange
      DungeonManager::RetryAfterReconnect();
    } else {
      popup->Init({{"DungeonGold", {10, std::nullopt, std::nullopt}}});
      popup->usedCount = BigDouble(step.count);
      popup->GetFastTrack();
    }
    Frames(step.frames);
    // For the step with 0 frames this reads the wallet straight after the press, which shows that
    // the tickets go before the server has answered.
    EXPECT_EQ(tickets.Value(), BigDouble(step.ticketsAfter));
    EXPECT_EQ(DungeonManager::PendingGrants().size(), step.pendingAfter);
    // Reading the mail needs a reachable server and runs 20 frames of its own. After a 0-frame
    // step those frames would let the answer in, and the next press would no longer meet a running
    // grant.
    if (step.offline || step.frames == 0) continue;
    std::vector<int> paid;
    for (const ::MyInvenData& m : Mail()) {
      EXPECT_EQ(m.GoodsType, Dev::RewardType::Gold);
      // A search from the end limited to position 0 is a starts-with test. The text after the x is
      // left open.
      EXPECT_EQ(m.GoodsDesc.rfind("골드던전보상 x ", 0), 0u) << m.GoodsDesc;
      paid.push_back(m.GoodsValue.ToInt());
    }
    // Largest first, to match the way the table's lists are written.
    std::sort(paid.begin(), paid.end(), std::greater<>());
    EXPECT_EQ(paid, step.mailAfter);
  }
  PlayFab::PlayFabSettings::serverUrl = url;
}

// An older save keeps its dungeon grants under a key of their own. Reading the pending list moves
// them into the shared store, from where any resend must still settle the tickets.
TEST_F(DungeonManagerTest, AnOlderSavesGrantsJoinTheOneKeptStoreAndAnyResendRunsTheDungeonsFollowUp) {
  GoodsData& tickets = goods->goodsDatas[static_cast<size_t>(Dev::RewardType::GoldDungeonTicket)];
  struct Case {
    const char* what;
    const char* value;    // what the grant pays
    double ticketsAfter;  // of 1 held, 2 taken when the grant was made
    std::vector<int> mail;
  } cases[] = {
      {"granted: the tickets stay spent", "700", 1, {700}},
      {"refused: the tickets come back", "2100000000", 3, {700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tickets.SetValue(BigDouble(1));
    // The amount is part of the id, so the two cases are two different grants to the server and
    // the second is not taken for a repeat of the first.
    ObscuredPrefsManager::Set(DungeonManager::kPendingGrantsKey,
                              std::string("[{\"GrantId\":\"p-dungeon-old-") + c.value +
                                  "\",\"desc\":\"골드던전보상\",\"type\":\"Gold\",\"value\":\"" + c.value +
                                  "\",\"ticket\":\"GoldDungeonTicket\",\"tickets\":\"2\",\"ticketsTaken\":true,\"quest\":-1}]");
    // This call performs the move, so it has to come before the old key and the shared store are
    // checked.
    ASSERT_EQ(DungeonManager::PendingGrants().size(), 1u);
    EXPECT_EQ(ObscuredPrefsManager::Get(DungeonManager::kPendingGrantsKey, ""), "") << "moved, not copied";
    ASSERT_EQ(KeptGrants::Kept().size(), 1u) << "one store";
    EXPECT_EQ(KeptGrants::Kept()[0].owner, "dungeon");
    KeptGrants::ResendAll();  // as another owner's start-up sends every kept grant
    Frames(40);
    EXPECT_TRUE(KeptGrants::Kept().empty());
    EXPECT_EQ(tickets.Value(), BigDouble(c.ticketsAfter));
    std::vector<int> paid;
    for (const ::MyInvenData& m : Mail()) paid.push_back(m.GoodsValue.ToInt());
    // The mail box carries over between cases: the 700 of the first is still there in the second,
    // and the refused grant adds nothing.
    EXPECT_EQ(paid, c.mail);
  }
}

TEST_F(DungeonManagerTest, AnUnreadablePendingListReadsAsEmptyAndARecordOutsideTheSheetAsNone) {
  ObscuredPrefsManager::Set(DungeonManager::kPendingGrantsKey, "[{oops");
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());
  // 21 is one past the last row and -1 lies before the first; both give -1, the value for no
  // record. 20 is the last row and is accepted as it stands.
  EXPECT_EQ(DungeonManager::RecordRow({{"DungeonGold", {21, std::nullopt, std::nullopt}}}, Dev::StageType::DungeonGold), -1);
  EXPECT_EQ(DungeonManager::RecordRow({{"DungeonGold", {-1, std::nullopt, std::nullopt}}}, Dev::StageType::DungeonGold), -1);
  EXPECT_EQ(DungeonManager::RecordRow({{"DungeonGold", {20, std::nullopt, std::nullopt}}}, Dev::StageType::DungeonGold), 20);
}

}  // namespace
