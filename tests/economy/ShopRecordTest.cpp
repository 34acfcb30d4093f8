// The shop's record against the server in-process on the shipped catalogue: loaded before the shop is ready,
// the owned checks every feature asks (timed products by the game clock, the passes, the banners' all-clear,
// costumes from their own records), a purchase saved within the product's limit, and a whole gem purchase:
// paid, recorded, its goods in the mail box; refused, its gems back.

#include "economy/ShopManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "economy/PurchaseChecker.h"
#include "economy/ShopPurchase.h"
#include "foundation/GoodsManager.h"
#include "foundation/tables/Table.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthSlotUtil.h"
#include "rewards/KeptGrants.h"
#include "engine/base/DateTime.h"
#include "foundation/ShopBuyType.h"
#include "foundation/TimeManager.h"
#include "growth/CostumeManager.h"
#include "server/PlayFabLogin.h"
#include "server/StartupManager.h"
#include "tests/backend/WebhookReceiver.h"
#include "tests/foundation/ShippedTable.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

// Each case gets the in-process server, the shipped package table and a game clock, but no
// ShopManager. A case that needs an earlier record calls StoreShop first and creates the shop
// afterwards, because the shop reads the record while it starts.
class ShopRecordTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    LoadShipped("Entity_ShopPackage.json", AddTables()->entityShop);
    // A fatal assertion inside a helper leaves just that helper, so SetUp has to ask for it before
    // going on with a table that did not load.
    if (HasFatalFailure()) return;
    clock = engine::GameObject::Create("Clock")->AddComponent<TimeManager>();
  }
  ShopPurchase::Outcome Purchase(ShopProductType product) {
    // The outcome starts as NoRow, so a purchase whose callback did not run cannot pass for
    // Bought. The callback shares ownership of it, which keeps the storage alive for as long as
    // the callback is held.
    auto outcome = std::make_shared<ShopPurchase::Outcome>(ShopPurchase::Outcome::NoRow);
    Run(ShopPurchase::IePurchase(product, [outcome](ShopPurchase::Outcome o) { *outcome = o; }));
    Frames(10);  // the grant's answer
    return *outcome;
  }
  // Counts the player's items in the server's own storage, at the server's time, so the number
  // does not rest on what the client believes it holds. Each match adds one, so two grants of one
  // product count as 2.
  int Mail(const std::string& itemId) {
    inventory_->ReGetUserInventory();
    Frames(20);
    int n = 0;
    for (const auto& item : server_->storage().GetInventory(playerId_, *serverMs_)) n += item.itemId == itemId;
    return n;
  }
  // Seeds the server's record as an earlier session left it.
  void StoreShop(const std::string& json) {
    PutOnServer("Shop", json);
  }
  ShopManager* StartShop() {
    auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    // The wait is bounded, so a shop that does not become ready fails the check below instead of
    // hanging the run. That check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    for (int i = 0; i < 200 && !shop->isInit; ++i) rt_->Tick();
    EXPECT_TRUE(shop->isInit);
    return shop;
  }
  static ServerDataEntry Bought() { return {1, std::string("2026-01-01T00:00:00.0000000Z"), std::nullopt}; }
  std::string Utc(int64_t fromNowMs) const {
    engine::DateTime at = clock->GetUtc();
    // There are 10,000 ticks in a millisecond, so Utc(1000) adds 10,000,000 ticks, one second. A
    // negative argument gives a time already past.
    at.ticks += fromNowMs * 10'000;
    return engine::FormatDateTime(at, "o");
  }
  // Saves straight to the record without going through ShopPurchase, so no gems are needed or
  // taken. The result starts as ServerSaveFail, so a save that gives no answer reads as failed. A
  // row is passed when the product's buy type and running time matter to the save.
  ServerSaveResult Save(ShopProductType product, PlayFabUtil::DataUpdateMode mode = PlayFabUtil::DataUpdateMode::Add,
                        int amount = 1, const Entity_ShopPackage::Param* row = nullptr) {
    ServerSaveResult result = ServerSaveResult::ServerSaveFail;
    PlayFabUtil util;
    Run(util.IeSaveShopServerData("Shop", EnumToString(product), mode, amount, row,
                                  [&result](ServerSaveResult r) { result = r; }));
    return result;
  }

  TimeManager* clock = nullptr;
};

TEST_F(ShopRecordTest, TheRecordIsLoadedBeforeTheShopIsReadyAndNothingIsOwnedWithoutIt) {
  StoreShop(R"({"package_zuveduzad_ad_001":{"value":1,"lastTime":"2025-12-31T00:00:00.0000000Z","expireTime":null},)"
            R"("package_bless_ad_001":{"value":1,"lastTime":null,"expireTime":null}})");
  // Created by hand and not through StartShop, because the next check has to look at the shop
  // before a single frame has run.
  auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  EXPECT_FALSE(shop->HasAdRemover()) << "owned before the record came";
  for (int i = 0; i < 200 && !shop->isInit; ++i) rt_->Tick();
  ASSERT_TRUE(shop->isInit);
  EXPECT_TRUE(shop->HasAdRemover());
  EXPECT_TRUE(shop->HasBlessAdRemover());
  EXPECT_TRUE(PurchaseChecker::PurchaseCheck(ShopProductType::package_bless_ad_001));
  // This product has no entry in the stored record, and a missing entry means not owned.
  EXPECT_FALSE(PurchaseChecker::PurchaseCheck(ShopProductType::gem_001));
}

TEST_F(ShopRecordTest, AnUnreadableRecordOwnsNothing) {
  StoreShop("not a map");
  engine::LogCapture quiet;
  // StartShop also expects isInit, so a record that cannot be parsed must still let the shop
  // become ready, with an empty map.
  ShopManager* shop = StartShop();
  EXPECT_TRUE(shop->ShopServerData.empty());
  EXPECT_FALSE(shop->HasAdRemover());
}

TEST_F(ShopRecordTest, TimedProductsRunStrictlyBeforeTheirExpiry) {
  ShopManager* shop = StartShop();
  struct Case {
    const char* name;
    std::optional<std::string> booster, gold200, gold100;
    bool boosted, gold;
  };
  // No frame is run between making these times and checking them, so Utc(0) stands for an expiry
  // equal to now, which counts as over. The Korean time is 2998-12-31T15:00 in UTC, still far
  // ahead, so that row passes if the offset can be read at all. An expiry that cannot be parsed
  // counts as not running.
  const Case cases[] = {
      {"none bought", std::nullopt, std::nullopt, std::nullopt, false, false},
      {"expiring now", Utc(0), Utc(0), Utc(0), false, false},
      {"a second left", Utc(1000), std::nullopt, std::nullopt, true, false},
      {"one gold package lapsed, the other running", std::nullopt, Utc(-1000), Utc(60'000), false, true},
      {"Korean time with its offset", "2999-01-01T00:00:00.0000000+09:00", std::nullopt, std::nullopt, true, false},
      {"an unreadable expiry", "soon", "soon", std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a product put in by one case would still be running in the next.
    shop->ShopServerData.clear();
    auto put = [&](const char* key, const std::optional<std::string>& expiry) {
      // A case without an expiry leaves the key out altogether, so it tests a product that is not
      // in the record, not an entry with a null expiry.
      if (expiry) shop->ShopServerData[key] = {1, std::nullopt, expiry};
    };
    put(ShopManager::kDoubleBooster, c.booster);
    put(ShopManager::kDayGold200, c.gold200);
    put(ShopManager::kDayGold100, c.gold100);
    EXPECT_EQ(shop->HasDoubleBooster(), c.boosted);
    // One running gold package is enough: with gold200 a second past its end and gold100 a minute
    // before its own, the buff is active.
    EXPECT_EQ(shop->IsGoldBuffActive(), c.gold);
  }
}

TEST_F(ShopRecordTest, ThePassesAndTheBannersAllClearNeedEveryPiece) {
  ShopManager* shop = StartShop();
  auto* costumes = engine::GameObject::Create("Costumes")->AddComponent<CostumeManager>();
  for (int i = 0; i < 200 && !costumes->isInit; ++i) rt_->Tick();
  ASSERT_TRUE(costumes->isInit);
  // Three of the four passes go in first, so the check is seen to fail with a single one missing
  // before the fourth turns it true.
  for (ShopProductType pass : {ShopProductType::stage_pass_01, ShopProductType::lv_up_pass_01,
                               ShopProductType::slot_machine_coin_pass_01})
    shop->ShopServerData[EnumToString(pass)] = Bought();
  EXPECT_FALSE(PurchaseChecker::PurchaseCheckAllPass()) << "three passes";
  shop->ShopServerData[EnumToString(ShopProductType::mob_pass_01)] = Bought();
  EXPECT_TRUE(PurchaseChecker::PurchaseCheckAllPass());

  shop->ShopServerData[EnumToString(ShopProductType::package_cat_ur_001)] = Bought();
  // The costume goes into the costume manager's records, while the cat package above went into the
  // shop's. The banner check below needs both.
  costumes->SetServerData({{"cha_costume_1005", Bought()}});
  costumes->InitRecords();
  EXPECT_TRUE(PurchaseChecker::PurchaseCheck(Dev::CharacterCostume::cha_costume_1005));
  EXPECT_FALSE(PurchaseChecker::PurchaseCheck(Dev::SwordCostume::cha_sword_1005))
      << "a sword answers from the sword records";
  EXPECT_FALSE(PurchaseChecker::BannerAllClearCheck()) << "everything but the blessing";
  shop->ShopServerData[ShopManager::kBlessAd] = Bought();
  EXPECT_TRUE(PurchaseChecker::BannerAllClearCheck());
}

TEST_F(ShopRecordTest, APurchaseIsSavedWithinItsLimitAndBecomesTheRecord) {
  ShopManager* shop = StartShop();
  ASSERT_EQ(Save(ShopProductType::package_optiondice_001), ServerSaveResult::Success);
  // The reference points into the shop's map, so it is read here, before the next Save changes the
  // record.
  const ServerDataEntry& entry = shop->ShopServerData.at("package_optiondice_001");
  EXPECT_EQ(entry.value, 1);
  EXPECT_EQ(entry.lastTime, "2026-01-01T00:00:00.0000000Z") << "the server's UTC in round-trip form";

  // A row made by hand fixes the running time at 24 hours, so the expected expiry does not depend
  // on the shipped table: bought at 2026-01-01T00:00 it ends at 2026-01-02T00:00.
  Entity_ShopPackage::Param timed;
  timed.productId = "double_booster_01";
  timed.buyType = static_cast<int>(ShopBuyType::expire);
  timed.expireTime = 24;
  ASSERT_EQ(Save(ShopProductType::double_booster_01, PlayFabUtil::DataUpdateMode::Add, 1, &timed),
            ServerSaveResult::Success);
  EXPECT_EQ(shop->ShopServerData.at("double_booster_01").expireTime, "2026-01-02T00:00:00.0000000Z");
  {
    engine::LogCapture quiet;
    // The first booster still has its 24 hours to run, so a second one is over the limit.
    EXPECT_EQ(Save(ShopProductType::double_booster_01, PlayFabUtil::DataUpdateMode::Add, 1, &timed),
              ServerSaveResult::PurchaseLimitExceeded);
    EXPECT_EQ(Save(ShopProductType::gem_001), ServerSaveResult::ServerSaveFail) << "sold through the store only";
  }
  EXPECT_EQ(shop->ShopServerData.count("gem_001"), 0u) << "a refused save leaves the record";
}

TEST_F(ShopRecordTest, AGemPurchasePaysRecordsAndMailsItsGoodsOrGivesTheGemsBack) {
  engine::GameObject::Create("Goods")->AddComponent<GoodsManager>();
  StartShop();
  // Goods answers null until the goods manager has set itself up, so the wait is for the gem goods
  // to exist.
  for (int i = 0; i < 200 && !GrowthSlotUtil::Goods(Dev::RewardType::Gem); ++i) rt_->Tick();
  GoodsData* gems = GrowthSlotUtil::Goods(Dev::RewardType::Gem);
  ASSERT_NE(gems, nullptr);
  const ShopProductType dice = ShopProductType::package_optiondice_001;  // gems, five a day
  // For a product sold for gems, priceWon holds the price in gems.
  const int price = ShopPurchase::Row(dice)->priceWon;

  // One gem short is the nearest miss: the purchase must stop before it takes anything.
  gems->SetValue(BigDouble(price - 1));
  EXPECT_EQ(Purchase(dice), ShopPurchase::Outcome::TooFewGems);
  EXPECT_EQ(gems->Value(), BigDouble(price - 1));

  // Ten prices for a limit of five leave five prices in hand at the sixth try, so that refusal
  // comes from the limit and not from the wallet. With a price of 100 the wallet goes 1000, 900,
  // down to 500 and stays there.
  gems->SetValue(BigDouble(price * 10));
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(Purchase(dice), ShopPurchase::Outcome::Bought);
    EXPECT_EQ(gems->Value(), BigDouble(price * (10 - n)));
    EXPECT_EQ(Mail("package_optiondice_001"), n) << "one grant a purchase";
  }
  engine::LogCapture quiet;
  EXPECT_EQ(Purchase(dice), ShopPurchase::Outcome::Refused);
  EXPECT_EQ(gems->Value(), BigDouble(price * 5)) << "a refused purchase gives its gems back";
  EXPECT_EQ(Mail("package_optiondice_001"), 5);
  // The refused purchase must not leave a grant waiting to be handed out later.
  EXPECT_TRUE(KeptGrants::Kept().empty());
  // No storePurchase is set in this test, so a product sold for money cannot be bought. The notice
  // test below sets one and gets Bought for the same product.
  EXPECT_EQ(Purchase(ShopProductType::gem_001), ShopPurchase::Outcome::NotSoldHere);
}

// The operators' purchase notices: one for each product bought, on the device or through the store; none for
// a purchase that did not happen, nor from a development editor.
class PurchaseNoticeTest : public ShopRecordTest {
 protected:
  // Sends the purchase notices to the test's own receiver, where they can be read and counted.
  void Configure(backend::Settings& s) override { s.purchaseWebhookUrl = receiver_.Address("/purchase"); }
  void TearDown() override {
    // The platform and the store hook are static and outlive the test. TearDown puts them back
    // even when an assertion has ended the test early.
    StartupManager::platform = "Linux";
    ShopPurchase::storePurchase = nullptr;
    ShopRecordTest::TearDown();
  }
  testing_backend::WebhookReceiver receiver_;
};

TEST_F(PurchaseNoticeTest, EachPurchaseBoughtTellsTheOperatorsOnce) {
  engine::GameObject::Create("Goods")->AddComponent<GoodsManager>();
  // The notices open with this display id, so it has to be set before the first purchase.
  engine::GameObject::Find("PlayFabLogin")->GetComponent<PlayFabLogin>()->displayId = "냥이";
  StartShop();
  for (int i = 0; i < 200 && !GrowthSlotUtil::Goods(Dev::RewardType::Gem); ++i) rt_->Tick();
  GoodsData* gems = GrowthSlotUtil::Goods(Dev::RewardType::Gem);
  ASSERT_NE(gems, nullptr);
  const ShopProductType dice = ShopProductType::package_optiondice_001;
  const int price = ShopPurchase::Row(dice)->priceWon;
  // Answers as a store whose payment succeeded. The co_return makes the lambda a coroutine, which
  // the Routine return type needs, and it captures nothing that could go away before it runs.
  ShopPurchase::storePurchase = [](ShopProductType, std::function<void(ShopPurchase::Outcome)> done) -> engine::Routine {
    done(ShopPurchase::Outcome::Bought);  // the store's payment went through
    co_return;
  };

  StartupManager::platform = "Android";
  gems->SetValue(BigDouble(price - 1));
  EXPECT_EQ(Purchase(dice), ShopPurchase::Outcome::TooFewGems);
  gems->SetValue(BigDouble(price * 3));
  EXPECT_EQ(Purchase(dice), ShopPurchase::Outcome::Bought);
  EXPECT_EQ(Purchase(ShopProductType::gem_001), ShopPurchase::Outcome::Bought);
  // The purchase itself still succeeds on this platform; what must be missing is its notice.
  StartupManager::platform = "LinuxEditor";
  EXPECT_EQ(Purchase(dice), ShopPurchase::Outcome::Bought);
  Frames(5);
  const std::vector<std::string> expected = {"냥이/package_optiondice_001 구매Google Android",
                                             "냥이/gem_001 구매Google Android"};
  EXPECT_EQ(receiver_.Contents("/purchase", 2), expected);
  // Four purchases were tried and two notices are due. The exact count catches an extra one from
  // the purchase that lacked gems or from the editor.
  EXPECT_EQ(receiver_.arrived(), 2u);
}

}  // namespace
