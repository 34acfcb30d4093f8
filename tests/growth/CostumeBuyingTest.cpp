// Buying costumes in the costume window against the server in-process on the shipped tables and catalogue:
// each pay type (gems, a rewarded ad watched first, money through the store), gems given back when the grant
// did not take, the bounded wait for ownership, the sale window's edges by the Korean day, the level lock,
// and the row's texts.

#include "growth/Popup_Full_Costume.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "economy/AdmobManager.h"
#include "economy/ShopManager.h"
#include "economy/StorePurchase.h"
#include "engine/base/DateTime.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/GoodsManager.h"
#include "foundation/ShopPayType.h"
#include "foundation/tables/Table.h"
#include "foundation/tables/TableManager.h"
#include "growth/CostumeManager.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/LvManager.h"
#include "platform/AdServiceStandIn.h"
#include "platform/SignInStandIn.h"
#include "platform/StoreStandIn.h"
#include "tests/foundation/ShippedTable.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {
using CC = Dev::CharacterCostume;
using SC = Dev::SwordCostume;

// The offset is fixed at 9 x 60 = 540 minutes, so the results do not depend on the time zone of
// the machine running the tests. The result is dereferenced unchecked, so the parts must form a
// real date.
engine::DateTime Kst(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *engine::DateTime::FromParts(y, mo, d, h, mi, s, 0, engine::DateTimeZone::Offset, 9 * 60);
}

TEST(CostumeWindow, OpensAtItsStartDaysMidnightAndClosesAfterItsEndDayByTheKoreanClock) {
  struct Case {
    const char* name;
    const char* start;
    const char* end;
    engine::DateTime now;
    CostumeWindow window;
  };
  // Both edge days belong to the window: it runs from 00:00:00 on the start day to 23:59:59 on the
  // end day. A date must have two-digit months, so "2025-8-31" is unreadable, and one unreadable
  // edge decides the result even when now fits the other edge.
  const Case cases[] = {
      {"no window", "None", "None", Kst(2025, 7, 1), CostumeWindow::Always},
      {"the last second before it", "2025-07-01", "2025-08-31", Kst(2025, 6, 30, 23, 59, 59), CostumeWindow::Closed},
      {"its first moment", "2025-07-01", "2025-08-31", Kst(2025, 7, 1), CostumeWindow::Open},
      {"its end day", "2025-07-01", "2025-08-31", Kst(2025, 8, 31, 12), CostumeWindow::Open},
      {"the end day's last second", "2025-07-01", "2025-08-31", Kst(2025, 8, 31, 23, 59, 59), CostumeWindow::Open},
      {"the day after", "2025-07-01", "2025-08-31", Kst(2025, 9, 1), CostumeWindow::Closed},
      {"an unreadable start", "July", "2025-08-31", Kst(2025, 7, 15), CostumeWindow::Unreadable},
      {"an unreadable end", "2025-07-01", "2025-8-31", Kst(2025, 7, 15), CostumeWindow::Unreadable},
  };
  engine::LogCapture quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CostumeWindowAt(c.start, c.end, c.now), c.window);
  }
}

class CostumeBuyingTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    Dev::IsPlay = true;
    AdServiceStandIn::settings = {};
    AdServiceStandIn::settings.outcomes = {AdOutcome::Skipped, AdOutcome::Rewarded};  // taken as each ad loads
    StoreStandIn::settings = {};
    // The account and the store's orders go to files in the test's own directory, so purchases of
    // one test do not turn up in another.
    PlayFab::SignInStandIn::accountFile = dir_ / "signin-account";
    StoreStandIn::ordersFile = dir_ / "store-orders.json";
    UseServerClock();
    // The tables are filled before any manager is added, because CostumeManager builds its records
    // from them while it starts.
    TableManager* tables = AddTables();
    LoadShipped("Entity_Costumes.json", tables->entityCostumes);
    LoadShipped("Entity_ShopPackage.json", tables->entityShop);
    engine::GameObject* go = engine::GameObject::Create("Managers");
    clock_ = go->AddComponent<TimeManager>();
    goods_ = go->AddComponent<GoodsManager>();
    levels_ = go->AddComponent<LvManager>();
    shop_ = go->AddComponent<ShopManager>();
    costumes_ = go->AddComponent<CostumeManager>();
    store_ = engine::GameObject::Create("StorePurchase")->AddComponent<StorePurchase>();
    // Start-up takes several frames of server and store answers. The wait is bounded so that a
    // failed start ends in the assertion below and not in a hang; store() is tested for null
    // before it is asked whether it is ready.
    for (int i = 0; i < 400 && !(costumes_->isInit && store_->store() && store_->store()->IsReady() && clock_->IsInitialized); ++i)
      rt_->Tick();
    ASSERT_TRUE(costumes_->isInit && store_->store() && store_->store()->IsReady());
  }
  void TearDown() override {
    Dev::IsPlay = false;
    AdServiceStandIn::settings = {};
    StoreStandIn::settings = {};
    PlayFab::SignInStandIn::accountFile.clear();
    StoreStandIn::ordersFile.clear();
    // The time source is dropped before the base class shuts the server down, so that no manager
    // asks a server that is gone.
    TimeManager::SetServerTimeSource(nullptr);
    EmbeddedServerFixture::TearDown();
  }
  // Rounds to the nearest frame, since the division may land just under a whole number and a plain
  // cast would lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
  BigDouble Gems() { return GrowthSlotUtil::Goods(Dev::RewardType::Gem)->Value(); }
  void SetGems(double n) { GrowthSlotUtil::Goods(Dev::RewardType::Gem)->SetValue(BigDouble(n)); }
  // A row of the window with its lock.
  template <class T>
  Slot_Costume<T>* Slot(T type) {
    auto* go = engine::GameObject::Create("Slot");
    // The object stays inactive until its fields are set, so the row does not start with no
    // costume type, lock or texts to work on.
    go->SetActive(false);
    auto* slot = go->AddComponent<Slot_Costume<T>>();
    slot->costumeType = type;
    slot->lockGo = engine::GameObject::Create("Lock");
    // Texts live on rect transforms.
    slot->lockGoTmp = engine::GameObject::Create<engine::RectTransform>("LockText")->AddComponent<engine::Text>();
    slot->statTmp = engine::GameObject::Create<engine::RectTransform>("Stats")->AddComponent<engine::Text>();
    go->SetActive(true);
    return slot;
  }
  // Buys through the row's buy button and runs until the purchase has ended.
  template <class T>
  void Buy(Slot_Costume<T>* slot) {
    slot->Purchase();
    // Buying() turns false however the purchase ends: paid, refused, cancelled or not granted. The
    // caller therefore has to check ownership itself. The frame limit catches a purchase that
    // hangs.
    for (int i = 0; i < 2000 && slot->Buying(); ++i) rt_->Tick();
    ASSERT_FALSE(slot->Buying());
  }
  // Looks in the server's stored text, not in the client's memory, so it proves that the grant was
  // saved.
  bool Listed(const std::string& key) { return Stored("Costume").find(key) != std::string::npos; }

  TimeManager* clock_ = nullptr;
  GoodsManager* goods_ = nullptr;
  LvManager* levels_ = nullptr;
  ShopManager* shop_ = nullptr;
  CostumeManager* costumes_ = nullptr;
  StorePurchase* store_ = nullptr;
};

TEST_F(CostumeBuyingTest, GemsBuyWhenThereAreEnoughAndComeBackWhenTheGrantDidNotTake) {
  // Level 100 takes the level lock out of play, so payment alone decides the outcome.
  levels_->Lv = 100;
  auto* slot = Slot(SC::cha_sword_1001);  // 500 gems
  ASSERT_EQ(slot->State(), CostumeBtnType::UnPurchase);
  SetGems(499);
  Buy(slot);
  EXPECT_EQ(Gems(), BigDouble(499)) << "too few: nothing spent";
  EXPECT_FALSE(costumes_->Owns("cha_sword_1001"));

  SetGems(1200);
  // The gems are taken before the grant is known to have worked. The unusable record makes the
  // grant fail, so 1200 - 500 = 700 must return to 1200.
  PutOnServer("Costume", "not an entry map");  // the save is refused
  {
    engine::LogCapture quiet;
    Buy(slot);
  }
  EXPECT_EQ(Gems(), BigDouble(1200)) << "not owned, so the gems went back";
  EXPECT_FALSE(costumes_->Owns("cha_sword_1001"));
  EXPECT_EQ(slot->State(), CostumeBtnType::UnPurchase);

  // With the bad record gone the same row buys normally, which shows that the failed attempt did
  // not leave it stuck. This time 1200 - 500 = 700 stays.
  DropOnServer("Costume");
  Buy(slot);
  EXPECT_EQ(Gems(), BigDouble(700));
  EXPECT_TRUE(costumes_->Owns("cha_sword_1001"));
  EXPECT_TRUE(Listed("cha_sword_1001"));
  EXPECT_EQ(slot->State(), CostumeBtnType::Equip);
  EXPECT_GT(costumes_->TotalStats().size(), 0u);
}

TEST_F(CostumeBuyingTest, AnAdCostumeIsGrantedOnlyAfterTheAdWasWatchedToItsReward) {
  levels_->Lv = 100;
  // An ad-paid sword: the shipped table sells none, so one row is made so.
  TableManager::Instance()->entityCostumes->sheets[1].list[2].payType = static_cast<int>(ShopPayType::Ads);
  auto* slot = Slot(SC::cha_sword_1002);
  // Asking for the instance creates the ad service, which then begins to load its first ad.
  AdmobManager::Instance();
  Seconds(1.5);  // the first ad has loaded
  Buy(slot);
  EXPECT_FALSE(costumes_->Owns("cha_sword_1002")) << "skipped: no costume";
  Seconds(2);  // the next ad loads
  // The second ad is the rewarded one, and the same row can be used again after the skipped
  // attempt.
  Buy(slot);
  EXPECT_TRUE(costumes_->Owns("cha_sword_1002"));
  EXPECT_TRUE(Listed("cha_sword_1002"));
  // The ad service is kept across scenes: gone before the device is.
  if (engine::GameObject* go = engine::GameObject::Find("AdmobManager")) engine::GameObject::Destroy(go);
  // Destruction is completed by the following frames, so they have to run before the fixture is
  // torn down.
  Frames(2);
}

TEST_F(CostumeBuyingTest, ACostumeSoldForMoneyIsBoughtThroughTheStoreAndCountedByTheServer) {
  levels_->Lv = 100;
  auto* slot = Slot(CC::cha_costume_1003);  // Price
  // A cancelled payment ends the purchase with nothing owned and leaves the row ready for the
  // approved attempt.
  StoreStandIn::settings.outcome = StoreOutcome::Cancel;
  Buy(slot);
  EXPECT_FALSE(costumes_->Owns("cha_costume_1003"));
  StoreStandIn::settings.outcome = StoreOutcome::Approve;
  Buy(slot);
  EXPECT_TRUE(costumes_->Owns("cha_costume_1003"));
  EXPECT_TRUE(Listed("cha_costume_1003")) << "its Costume entry, written by the receipt's check";
  EXPECT_EQ(slot->State(), CostumeBtnType::Equip);
}

TEST_F(CostumeBuyingTest, AGrantWaitsTenSecondsForOwnershipThenReportsFalse) {
  // An optional tells "no answer yet" apart from the answer false.
  std::optional<bool> granted;
  CoroutineRunner::Instance()->RunCoroutine(
      CostumeManager::IeGrant("cha_costume_1004", false, [&granted](bool g) { granted = g; }));
  // Nobody grants this costume, so the wait runs to its end. The answer must come after 10.5 and
  // before 11.5 seconds of ticks.
  Seconds(10.5);
  EXPECT_FALSE(granted.has_value()) << "still waiting within its ten seconds";
  Seconds(1);
  ASSERT_TRUE(granted.has_value());
  EXPECT_FALSE(*granted);
}

TEST_F(CostumeBuyingTest, TheLockOpensAtTheRowsLevelAndTheRowShowsItsStats) {
  TableManager::Instance()->entityCostumes->sheets[0].list[4].openChaLv = 50;
  auto* slot = Slot(CC::cha_costume_1004);
  // The level is compared inclusively: 49 is locked, 50 is open. Init() is called again after each
  // change because the row works out its lock there.
  levels_->Lv = 49;
  slot->Init();
  EXPECT_TRUE(slot->Locked());
  levels_->Lv = 50;
  slot->Init();
  EXPECT_FALSE(slot->Locked());
  EXPECT_EQ(slot->lockGoTmp->text(), "50 open");
  EXPECT_NE(slot->statTmp->text().find("%\n"), std::string::npos) << slot->statTmp->text();
  EXPECT_NE(Slot_Costume<CC>::StatText(CC::cha_costume_1000), "");
}

}  // namespace
