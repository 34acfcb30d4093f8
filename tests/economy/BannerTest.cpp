// The daily banners on the booted game: they wait for the shop's unlock in the mission chain, open once a
// Korean day, never for a player who owns every offer (the sword too), and page through what is unbought,
// wrapping both ways.

#include "economy/Banners.h"

#include <gtest/gtest.h>

#include "economy/PopUp_Full_Shop.h"
#include "economy/PurchaseChecker.h"
#include "economy/ShopManager.h"
#include "foundation/EventManager.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/CostumeManager.h"
#include "rewards/MissionManager.h"
#include "tests/ui/ShellTestScene.h"
#include "engine/core/LiveObjects.h"

namespace {

// Fixture whose helpers change the game only through its live singletons: the mission level, the
// shop's server records and the costume records. Each test changes that state first, then looks
// for the popup among the live objects, so a helper's effect is seen the way the running scene
// sees it.
class BannerTest : public ShellScene {
 protected:
  static ServerDataEntry Bought() { return {1, std::string("2026-01-01T00:00:00.0000000Z"), std::nullopt}; }
  static engine::GameObject* Shown() {
    // A closed popup may still be a live object, so only one active in the hierarchy counts as
    // shown; null means that none is on screen.
    for (auto* popup : engine::FindLiveObjectsOfType<Popup_Full_Ad_Banner>())
      if (popup->gameObject()->activeInHierarchy()) return popup->gameObject();
    return nullptr;
  }
  void ReceiveMission(int step) {
    // The event carries no step, so the level has to be set before it is raised, or listeners
    // would read the old one. The short wait gives the popup time to open.
    MissionManager::Instance()->SetLv(step);
    EventManager::Instance()->onMissionReceived.Invoke();
    Seconds(0.1);
  }
  static int ShopStep() {
    // The dereference relies on the mission table holding a row of the Shop type.
    return *TableManager::Instance()->entityMission->GetMissionIndexByContentType(static_cast<int>(Dev::ContentType::Shop));
  }
  static void Own(std::initializer_list<ShopProductType> products) {
    for (ShopProductType p : products) ShopManager::Instance()->ShopServerData[EnumToString(p)] = Bought();
  }
  static void OwnCostumes(bool sword) {
    CostumeManager* costumes = CostumeManager::Instance();
    // The map is built afresh with the costume always in it, so a later call with true adds the
    // sword without dropping the costume. InitRecords comes after SetServerData so that the
    // records are built from the new map.
    ServerDataMap owned{{"cha_costume_1005", Bought()}};
    if (sword) owned["cha_sword_1005"] = Bought();
    costumes->SetServerData(owned);
    costumes->InitRecords();
  }
  static void OwnEverythingButTheSword() {
    Own({ShopProductType::package_cat_ur_001, ShopProductType::package_bless_ad_001, ShopProductType::stage_pass_01,
         ShopProductType::lv_up_pass_01, ShopProductType::slot_machine_coin_pass_01, ShopProductType::mob_pass_01});
    OwnCostumes(false);
  }
};

TEST_F(BannerTest, TheDaysBannerWaitsForTheShopsUnlockAndOpensOnceADay) {
  BannerManager* banners = BannerManager::Instance();
  ASSERT_NE(banners, nullptr);
  // The banner must already be due here; otherwise seeing no popup at the earlier step would prove
  // nothing about the shop's unlock.
  ASSERT_TRUE(TickUntil([banners] { return banners->isAlarm; }, 2));
  const int unlock = ShopStep();
  ReceiveMission(unlock - 1);
  EXPECT_EQ(Shown(), nullptr) << "before the shop opens";
  EXPECT_TRUE(banners->isAlarm) << "still due";
  EXPECT_TRUE(MidnightAlarmChecker::IsMidnightAlarmTimePassed(BannerManager::kAlarmName)) << "the day's opening not recorded";

  ReceiveMission(unlock);
  engine::GameObject* popup = Shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(banners->isAlarm);
  EXPECT_FALSE(MidnightAlarmChecker::IsMidnightAlarmTimePassed(BannerManager::kAlarmName));
  // The popup is closed by a real click, and must be gone before the next mission arrives, or the
  // last check would find this same popup.
  engine::Transform* close = popup->transform().Find("Btn_Close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(engine::EventSystem::Click(*close->gameObject()->GetComponent<engine::Button>()));
  Seconds(0.5);
  ASSERT_EQ(Shown(), nullptr);
  // This step is past the unlock as well, so only the day's recorded opening can hold the banner
  // back.
  ReceiveMission(unlock + 1);
  EXPECT_EQ(Shown(), nullptr) << "once a day";
}

TEST_F(BannerTest, APlayerOwningEveryOfferNeverSeesThemAndTheSwordCounts) {
  BannerManager* banners = BannerManager::Instance();
  OwnEverythingButTheSword();
  EXPECT_TRUE(PurchaseChecker::BannerAllClearCheck()) << "the record's all-clear leaves the sword out";
  EXPECT_FALSE(Popup_Full_Ad_Banner::AllBought());
  OwnCostumes(true);
  EXPECT_TRUE(Popup_Full_Ad_Banner::AllBought());
  banners->OpenBanner();
  // The wait lets a late opening show itself before the popup is looked for.
  Seconds(0.1);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(MidnightAlarmChecker::IsMidnightAlarmTimePassed(BannerManager::kAlarmName)) << "nothing recorded";
}

TEST_F(BannerTest, ThePopupPagesThroughTheUnboughtOffersWrappingBothWays) {
  // The UR cat package is left out and no costume record is given, which leaves exactly three
  // offers to page through.
  Own({ShopProductType::package_bless_ad_001, ShopProductType::stage_pass_01, ShopProductType::lv_up_pass_01,
       ShopProductType::slot_machine_coin_pass_01, ShopProductType::mob_pass_01});
  BannerManager::Instance()->OpenBanner();
  Seconds(0.1);
  engine::GameObject* go = Shown();
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<Popup_Full_Ad_Banner>();
  ASSERT_EQ(popup->purchasableBanners.size(), 3u);  // the costume, the sword, the UR cat package
  // Checks on every call that a page change hid the old banner as well as showing the new one,
  // then returns the current type.
  auto shown = [popup] {
    int visible = 0;
    for (const auto& banner : popup->banners) visible += banner->gameObject()->activeSelf();
    EXPECT_EQ(visible, 1) << "one banner at a time";
    return popup->Current()->bannerType;
  };
  EXPECT_EQ(shown(), BannerType::Costume);
  // The order is Costume, Sword, Shop: Down from the first wraps to the third, and Up from the
  // third wraps to the first.
  popup->Down();
  EXPECT_EQ(shown(), BannerType::Shop) << "down from the first shows the last";
  popup->Up();
  EXPECT_EQ(shown(), BannerType::Costume) << "up from the last shows the first";
  popup->Up();
  EXPECT_EQ(shown(), BannerType::Sword);
  // The sword banner follows the sword's own record.
  Slot_Banner* sword = popup->Current();
  EXPECT_FALSE(sword->IsPurchase());
  // The same banner object is asked again after the records change, so its answer has to come from
  // the records and not from a value kept since opening.
  OwnCostumes(true);
  EXPECT_TRUE(sword->IsPurchase());
  // The shop banner leads to the shop's package tab.
  popup->Up();
  popup->Current()->ShopMove();
  Seconds(0.1);
  bool shopShown = false;
  // Several shop popups may be live at once, so one active among them is enough.
  for (auto* shop : engine::FindLiveObjectsOfType<PopUp_Full_Shop>()) shopShown |= shop->gameObject()->activeInHierarchy();
  EXPECT_TRUE(shopShown);
  EXPECT_EQ(ShopManager::Instance()->shopMenu, Shop_Menu::Package);
}

}  // namespace
