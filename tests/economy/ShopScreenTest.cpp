// The shop screen against the server in-process on the shipped package table: every card on its tab, each
// buy type's texts on the cards in both languages, a day's count read as reset the day after (and saved so),
// an expiring product that opens again within a second, one purchase for a double press, and the rows a card
// cannot sell staying off. The costume grant by name owns the costume, or answers false for a name that is none.

#include "economy/PopUp_Full_Shop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "economy/PurchaseChecker.h"
#include "economy/PurchaseItem.h"
#include "growth/CostumeManager.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "foundation/GoodsManager.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/Table.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthSlotUtil.h"
#include "tests/foundation/ShippedTable.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "foundation/tables/TableLanguage.h"

namespace {
using P = ShopProductType;
constexpr int64_t kHourTicks = engine::DateTime::kTicksPerHour;

// SetUp brings the clock, goods and shop managers up together but opens no popup, so a case can
// change the table or shop->ShopServerData first and then call Open to see cards made from them.
class ShopScreen : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    UseServerClock();
    tables = AddTables();
    LoadShipped("Entity_ShopPackage.json", tables->entityShop);
    if (HasFatalFailure()) return;
    engine::GameObject* go = engine::GameObject::Create("Managers");
    clock = go->AddComponent<TimeManager>();
    go->AddComponent<GoodsManager>();
    shop = go->AddComponent<ShopManager>();
    // The gem goods is part of the wait because Gems and GemsHeld use it directly. The loop ends
    // after 300 ticks at the latest, and the assertion below then reports a shop or clock that is
    // not ready.
    for (int i = 0; i < 300 && !(shop->isInit && clock->IsInitialized && GrowthSlotUtil::Goods(Dev::RewardType::Gem)); ++i)
      rt_->Tick();
    ASSERT_TRUE(shop->isInit && clock->IsInitialized);
  }
  void TearDown() override {
    // The time source is static and would outlast this test, so it is cleared before the base
    // fixture takes the server down.
    TimeManager::SetServerTimeSource(nullptr);
    EmbeddedServerFixture::TearDown();
  }
  PopUp_Full_Shop* Open() {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("PopUp_Full_Shop");
    PopUp_Full_Shop::Build(*go);
    auto* popup = go->GetComponent<PopUp_Full_Shop>();
    // The popup gets a few frames to set itself up. Cases that read texts refreshed on a timer run
    // about another second themselves.
    Seconds(0.2);
    return popup;
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest tick. Without it a quotient that lands just under a whole
    // number would be cut down and lose a tick.
    for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) rt_->Tick();
  }
  // A time `hours` from the game clock's now, as the server writes it (UTC, round-trip form).
  std::string Utc(double hours) const {
    engine::DateTime at = clock->GetUtc();
    // Hours may be a fraction or negative: 2.0 / 3600 is two seconds ahead, and -24 is the same
    // time yesterday.
    at.ticks += static_cast<int64_t>(hours * kHourTicks);
    return engine::FormatDateTime(at, "o");
  }
  // A missing label reads as a marker of its own, so it cannot be mistaken for a label with empty
  // text.
  static std::string Text(const engine::Ref<engine::Text>& t) { return t.get() ? t->text() : "<none>"; }
  // A card without a cover object counts as uncovered.
  static bool Covered(const Slot_shop& slot) { return slot.purchaseGo.get() && slot.purchaseGo->activeSelf(); }
  void Gems(double n) { GrowthSlotUtil::Goods(Dev::RewardType::Gem)->SetValue(BigDouble(n)); }
  double GemsHeld() { return GrowthSlotUtil::Goods(Dev::RewardType::Gem)->Value().ToDouble(); }

  TableManager* tables = nullptr;
  TimeManager* clock = nullptr;
  ShopManager* shop = nullptr;
};

TEST_F(ShopScreen, EveryPackageRowIsACardOnItsSheetsTab) {
  PopUp_Full_Shop* popup = Open();
  ASSERT_EQ(popup->slots.size(), 30u);
  ASSERT_EQ(popup->pages.size(), 5u);
  const std::pair<P, Shop_Menu> places[] = {{P::package_cat_ur_001, Shop_Menu::Package}, {P::gem_003, Shop_Menu::gem},
                                            {P::RankDungeonTicket_001, Shop_Menu::Ticket},
                                            {P::SlotMachineCoin_002, Shop_Menu::Coin}, {P::mob_pass_01, Shop_Menu::Pass}};
  for (const auto& [product, menu] : places) {
    SCOPED_TRACE(EnumToString(product));
    Slot_shop* slot = popup->Slot(product);
    ASSERT_NE(slot, nullptr);
    // A card sits two levels below its tab's page, so the page is its parent's parent.
    EXPECT_EQ(slot->transform().parent()->parent(), popup->pages[static_cast<size_t>(menu)].get());
  }
  popup->Init(Shop_Menu::Coin);
  EXPECT_EQ(shop->shopMenu, Shop_Menu::Coin);
  engine::Transform* pages = popup->pages[0]->parent();
  EXPECT_EQ(pages->GetChild(pages->childCount() - 1), popup->pages[static_cast<size_t>(Shop_Menu::Coin)].get())
      << "the chosen tab's page is in front";
  // The check runs over all the tabs, so a mark left on the tab that was chosen before fails as
  // well.
  for (size_t t = 0; t < popup->btnSetAsLastSibling.size(); ++t)
    EXPECT_EQ(popup->btnSetAsLastSibling[t]->activeMenuGo->activeSelf(), t == static_cast<size_t>(Shop_Menu::Coin))
        << "only the chosen tab is marked";
  // A gem card shows its price in gems, a sale its percentage.
  Slot_shop* dice = popup->Slot(P::package_optiondice_001);
  EXPECT_EQ(Text(dice->buyBtnTmp), "<sprite name=Gem>x100");
  EXPECT_EQ(Text(dice->titleTmp), "옵션 주사위 묶음");
  Slot_shop* ring = popup->Slot(P::package_ring_001);
  EXPECT_TRUE(ring->isSaleGo->activeSelf());
  EXPECT_EQ(Text(ring->saleTmp), "20%");
  EXPECT_FALSE(dice->isSaleGo->activeSelf());
  // A store's price text on the money cards, "error" for one it does not know.
  ShopPurchase::storePriceText = [](ShopProductType p) { return p == P::gem_001 ? std::string("₩1,200") : std::string(); };
  // The cards were built without a store, so TextData is called again to pick up the price hook.
  // The hook answers an empty text for gem_002, which the card shows as an error.
  for (P product : {P::gem_001, P::gem_002}) popup->Slot(product)->TextData();
  // The hook is static and is cleared before the checks, because the labels keep the text they
  // were given.
  ShopPurchase::storePriceText = nullptr;
  EXPECT_EQ(Text(popup->Slot(P::gem_001)->buyBtnTmp), "₩1,200");
  EXPECT_EQ(Text(popup->Slot(P::gem_002)->buyBtnTmp), "error");
}

TEST_F(ShopScreen, EachBuyTypeRowShowsOnItsCardInBothLanguages) {
  struct Case {
    const char* name;
    P product;
    std::optional<ServerDataEntry> entry;
    const char *countKo, *infoKo, *countEn, *infoEn;
    bool covered, listed;
  };
  for (bool english : {false, true}) {
  SCOPED_TRACE(english ? "English" : "Korean");
  // The language is set before the popup is opened, so the cards are built in it.
  TableLanguage::SetSource([english] { return english; });
  // The times are taken anew for each language, because the first round moves the game clock on.
  const std::string today = Utc(0), running = Utc(1), lapsed = Utc(-1);
  // A used-up once or allCount product leaves the list, while a dayCount or expire one stays
  // listed under a cover, since its limit will lift. Texts are compared whole, spaces included:
  // the English text for a lapsed product and the one for a product not bought yet differ by one
  // space.
  const Case cases[] = {
      {"once bought", P::package_cat_ur_001, ServerDataEntry{1, today, std::nullopt}, "구매완료", "계정당 1/1", "Purchased",
       "1/1 per account", true, false},
      {"once not bought", P::scout_time_pass_01, std::nullopt, "1회구매가능", "계정당 0/1", "One-time Purchase",
       "0/1 per account", false, true},
      {"dayCount not bought", P::GoldDungeonTicket_001, std::nullopt, "구매가능 0/3", "일일 0/3", "Purchasable 0/3",
       "Daily 0/3", false, true},
      {"dayCount at its limit", P::CandyDungeonTicket_001, ServerDataEntry{3, today, std::nullopt}, "구매제한", "구매제한",
       "Purchase Limit", "Purchase Limit", true, true},
      {"dayCount under it", P::RouletteCoinDungeonTicket_001, ServerDataEntry{1, today, std::nullopt}, "구매가능 1/3",
       "일일 1/3", "Purchasable 1/3", "Daily 1/3", false, true},
      {"none", P::gem_001, ServerDataEntry{4, today, std::nullopt}, "구매가능", "구매가능", "Purchasable", "Purchasable",
       false, true},
      {"allCount at its limit", P::package_ring_001, ServerDataEntry{3, today, std::nullopt}, "구매제한", "3/3",
       "Purchase Limit", "3/3", true, false},
      {"allCount under it", P::package_slot_machine_coin_001, ServerDataEntry{1, today, std::nullopt}, "구매가능 1/3",
       "계정 1/3", "Purchasable 1/3", "Account 1/3", false, true},
      {"allCount not bought", P::package_auto_angel_ring_001, std::nullopt, "구매가능0/10", "계정 0/10",
       "Purchasable0/10", "Account 0/10", false, true},
      {"expire running", P::double_booster_01, ServerDataEntry{1, today, running}, "구매제한", "시간제한",
       "Purchase Limit", "Time Limit", true, true},
      {"expire lapsed", P::package_day_gold_100_101, ServerDataEntry{1, today, lapsed}, "구매가능", "시간제한 0/1",
       "Purchasable", "Time Limit 0/1", false, true},
      {"expire not bought", P::package_day_gold_200_001, std::nullopt, "구매가능", "시간제한 0/1", "Purchasable",
       "Time Limit  0/1", false, true},
  };
  {
    // The record is filled before Open, and a case without an entry stays out of the map, as for a
    // product not bought before.
    shop->ShopServerData.clear();
    for (const Case& c : cases)
      if (c.entry) shop->ShopServerData[EnumToString(c.product)] = *c.entry;
    PopUp_Full_Shop* popup = Open();
    // Long enough for the cards to go through their once-a-second refresh.
    Seconds(1.2);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Slot_shop* slot = popup->Slot(c.product);
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(Text(slot->buyCountTmp), english ? c.countEn : c.countKo);
      EXPECT_EQ(Text(slot->infoTmp), english ? c.infoEn : c.infoKo);
      EXPECT_EQ(slot->gameObject()->activeSelf(), c.listed);
      if (c.listed) {
        // The cover is checked on listed cards alone; the covered value of an unlisted case is not
        // compared.
        EXPECT_EQ(Covered(*slot), c.covered);
      }
    }
    Slot_shop* booster = popup->Slot(P::double_booster_01);
    // The expiry was set an hour ahead and about 1.4 seconds have run, so some 59 minutes 58
    // seconds are left. Comparing up to the tens of seconds allows a few frames more or less. A
    // result of 0 from rfind at position 0 means the text starts with the prefix.
    EXPECT_EQ(Text(booster->purchaseTmp).rfind(english ? "Purchase Limit\n0d 0:59:5" : "구매제한\n0일 0:59:5", 0), 0u)
        << "the running cover counts down by the second: " << Text(booster->purchaseTmp);
    EXPECT_EQ(Text(popup->Slot(P::package_bless_ad_001)->buyBtnTmp), english ? "₩12000" : "12000원") << "no store: the row's price";
    EXPECT_EQ(Text(popup->Slot(P::package_cat_r_001)->titleTmp), english ? "R Cat Package" : "R 고양이 패키지");
    // The popup is destroyed and a frame is run, so the next language does not open a second shop
    // beside this one.
    engine::GameObject::Destroy(popup->gameObject());
    rt_->Tick();
  }
  }
  // The language source is static too, so it is put back for the tests that follow.
  TableLanguage::SetSource({});
}

TEST_F(ShopScreen, ADayCountBoughtYesterdayStartsAgainAtZeroAndIsSavedSo) {
  const ShopProductType ticket = P::GoldDungeonTicket_001;
  // The shop loaded its record in SetUp, before this write, so yesterday's entry is put in both
  // places: on the server for the save to change, and below in the shop's map for the card to
  // read.
  PutOnServer("Shop", R"({"GoldDungeonTicket_001":{"value":3,"lastTime":")" + Utc(-24) + R"(","expireTime":null}})");
  shop->ShopServerData["GoldDungeonTicket_001"] = {3, Utc(-24), std::nullopt};
  PopUp_Full_Shop* popup = Open();
  Seconds(1.5);
  Slot_shop* slot = popup->Slot(ticket);
  EXPECT_EQ(Text(slot->buyCountTmp), "구매가능 0/3");
  EXPECT_EQ(Text(slot->infoTmp), "일일 0/3");
  EXPECT_FALSE(Covered(*slot));
  // The card alone could show zero without a save, so the server's record is read as well: its
  // count must have gone from 3 to 0.
  EXPECT_NE(Stored("Shop").find(R"("GoldDungeonTicket_001":{"value":0)"), std::string::npos) << Stored("Shop");
}

TEST_F(ShopScreen, ALimitEndingWhileShownOpensTheCardWithinASecond) {
  // 09:00 in Korea: the day's limit lifts at midnight, fifteen hours on.
  shop->ShopServerData["double_booster_01"] = {1, Utc(0), Utc(2.0 / 3600)};
  // Three is this ticket's limit for a day, so its card starts covered.
  shop->ShopServerData["CandyDungeonTicket_001"] = {3, Utc(0), std::nullopt};
  PopUp_Full_Shop* popup = Open();
  Slot_shop* booster = popup->Slot(P::double_booster_01);
  Slot_shop* ticket = popup->Slot(P::CandyDungeonTicket_001);
  // With the 0.2 seconds of Open, 1.2 have passed and the two-second booster has 0.8 left, so both
  // covers must still be up.
  Seconds(1);
  EXPECT_TRUE(Covered(*booster));
  EXPECT_TRUE(Covered(*ticket));
  const std::string cover = Text(ticket->purchaseTmp);
  // From 09:00 and about a second, midnight is 14 hours, 59 minutes and some 58 seconds away. The
  // last digit is left out because it depends on the frame.
  EXPECT_EQ(cover.rfind("구매제한\n14시간 59분 5", 0), 0u) << cover;
  EXPECT_NE(cover.find("초\n(14시간 남음)"), std::string::npos) << cover;
  Seconds(2.05);  // a second past the expiry, at most
  EXPECT_FALSE(Covered(*booster));
  EXPECT_EQ(Text(booster->infoTmp), "시간제한 0/1");
  EXPECT_EQ(Text(booster->buyCountTmp), "구매가능");

  // Past midnight the day's count is read as reset.
  clock->serverStartTimeUtc.ticks += 15 * kHourTicks;
  engine::LogCapture quiet;  // the reset save of a count the server never had
  // Fifteen hours on from 09:00 and a few seconds is just past midnight in Korea, and this wait
  // lets the card refresh on the new day.
  Seconds(1.5);
  EXPECT_FALSE(Covered(*ticket));
  EXPECT_EQ(Text(ticket->buyCountTmp), "구매가능 0/3");
}

TEST_F(ShopScreen, ADoublePressBuysOnceAndTooFewGemsLeaveTheButtonFree) {
  PopUp_Full_Shop* popup = Open();
  Seconds(1.2);
  Slot_shop* dice = popup->Slot(P::package_optiondice_001);  // 100 gems, five a day
  // Enough for one purchase at 100 but not for two. If a second press got through, it would show
  // in the last outcome or in the wallet.
  Gems(150);
  dice->Press();
  dice->Press();
  // The third press goes through the button's own click handler, so that path is held to the same
  // single purchase.
  dice->buyBtn->onClick.Invoke();
  Seconds(4);
  EXPECT_EQ(dice->lastOutcome, ShopPurchase::Outcome::Bought);
  EXPECT_DOUBLE_EQ(GemsHeld(), 50);
  // The record counts one purchase for three presses.
  EXPECT_EQ(shop->ShopServerData.at("package_optiondice_001").value, 1);
  EXPECT_EQ(Text(dice->buyCountTmp), "구매가능 1/5") << "the card shows the new count";
  EXPECT_FALSE(dice->isProcessing);

  engine::LogCapture quiet;  // the alert
  // With 50 gems left the price of 100 cannot be paid, and this early end must clear isProcessing
  // just as a finished purchase does.
  dice->Press();
  Seconds(0.5);
  EXPECT_EQ(dice->lastOutcome, ShopPurchase::Outcome::TooFewGems);
  EXPECT_DOUBLE_EQ(GemsHeld(), 50);
  EXPECT_FALSE(dice->isProcessing) << "pressable again";
}

TEST_F(ShopScreen, ARowWithoutItsProductOrAnEventRewardRowStaysOff) {
  // A copy of a real gem row, so the product id is the one thing wrong with it.
  Entity_ShopPackage::Param unknown = tables->entityShop->sheets[1].list[0];
  unknown.productId = "gem_999";
  tables->entityShop->sheets[1].list.push_back(unknown);
  // The pay type is changed in the table before Open, because the cards take their rows from it
  // when they are built.
  for (auto& row : tables->entityShop->sheets[2].list)
    if (row.productId == "RankDungeonTicket_001") row.payType = static_cast<int>(ShopPayType::EventReward);
  // The capture starts before the popup is built, so it also holds what the cards log while they
  // are set up.
  engine::LogCapture log;
  PopUp_Full_Shop* popup = Open();
  Seconds(1.2);
  ASSERT_EQ(popup->slots.size(), 31u);
  // The stray row has no product to look it up by, so it is found by its place: 20 cards lie on
  // the first two tabs, which makes the last one index 19. The next assertion confirms it.
  Slot_shop* stray = popup->slots[19].get();  // the gem tab's last card
  ASSERT_EQ(stray->productId, "gem_999");
  Slot_shop* event = popup->Slot(P::RankDungeonTicket_001);
  for (Slot_shop* slot : {stray, event}) {
    SCOPED_TRACE(slot->productId);
    EXPECT_TRUE(slot->disabled);
    EXPECT_FALSE(slot->buyBtn->interactable());
    EXPECT_TRUE(Covered(*slot));
    // With 1000 gems in hand, a purchase that does not happen cannot be put down to a lack of
    // gems.
    Gems(1000);
    // Press is called directly, past the button that is switched off, so the card itself has to
    // refuse.
    slot->Press();
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(GemsHeld(), 1000) << "nothing bought";
  }
  EXPECT_TRUE(log.Contains("no shop product gem_999"));
  EXPECT_TRUE(log.Contains("RankDungeonTicket_001 has pay type EventReward"));
  EXPECT_TRUE(popup->Slot(P::GoldDungeonTicket_001)->buyBtn->interactable()) << "the other cards sell";
}

TEST_F(ShopScreen, ACostumeGrantOwnsItsCostumeAndANameThatIsNoCostumeAnswersFalse) {
  // The fixture has no costume manager, so this test creates one and waits for its records.
  auto* costumes = engine::GameObject::Create("Costumes")->AddComponent<CostumeManager>();
  for (int i = 0; i < 200 && !costumes->isInit; ++i) rt_->Tick();
  ASSERT_TRUE(costumes->isInit);
  struct Case {
    const char* key;
    bool granted;
  };
  // One sword, one character costume and one shop product that is no costume, so both kinds of
  // grant and the refusal are covered.
  for (const Case& c : {Case{"cha_sword_1005", true}, Case{"cha_costume_1005", true}, Case{"gem_001", false}}) {
    SCOPED_TRACE(c.key);
    // The answer starts empty, so a callback that did not run fails the comparison even where
    // false is expected.
    std::optional<bool> answer;
    Run(PurchaseItem::IePurchase(c.key, [&answer](bool ok) { answer = ok; }));
    EXPECT_EQ(answer, c.granted);
  }
  EXPECT_TRUE(PurchaseChecker::PurchaseCheck(Dev::SwordCostume::cha_sword_1005));
  EXPECT_TRUE(PurchaseChecker::PurchaseCheck(Dev::CharacterCostume::cha_costume_1005));
  // The grant must also be in the server's costume record, not just in the client's.
  EXPECT_NE(Stored("Costume").find("cha_sword_1005"), std::string::npos) << Stored("Costume");
}

}  // namespace
