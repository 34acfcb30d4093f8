// Tab buttons of the full-screen menus, tapped through the pointer: the page comes to the front, the owner
// publishes the tab and every marker follows; a locked transcendent tab opens on its condition first.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "growth/UpgradeManager.h"
#include "tests/ui/ShellTestScene.h"
#include "economy/BtnSetAsLastSibling_Economy.h"
#include "growth/BtnSetAsLastSibling_Growth.h"
#include "ui/UiBuilder.h"

namespace {

// Builds real tabs and pages under one menu and drives them with clicks sent through the event
// system. A tap is judged by three results: the order of the pages among their siblings, the tab
// value held by the shop or upgrade manager, and the marker object of each tab. For a locked
// upgrade tab the cover object is followed too, since it can go through a tap or through the
// manager's growth event.
class TabButtonTest : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    menu = UiBuilder::Place("Menu", nullptr, engine::AnchorPreset::MiddleCenter, engine::PivotPreset::MiddleCenter,
                            {1200, 800}, {0, 0});
    menu->gameObject()->AddComponent<engine::Canvas>()->sortingOrder = 10;  // above the game screen
    pages = UiBuilder::Place("Pages", menu, engine::AnchorPreset::StretchAll, engine::PivotPreset::MiddleCenter, {0, 0},
                             {0, 0});
  }
  // A tab of kind T at x with its page and marker (and a lock cover when asked).
  template <class T>
  T* Tab(const char* name, float x, bool locked = false) {
    engine::RectTransform* rect =
        UiBuilder::Place(name, menu, engine::AnchorPreset::TopLeft, engine::PivotPreset::TopLeft, {150, 80}, {x, 0});
    engine::GameObject& go = *rect->gameObject();
    // The object stays inactive while its parts are wired, so the tab's enabling code first runs
    // with its button, page and marker in place. The tests set the tab's menu kind after this
    // method returns, so that kind is not yet known at the first activation.
    go.SetActive(false);
    UiBuilder::Panel(rect, engine::Color::white());
    auto* button = go.AddComponent<engine::Button>();
    auto* tab = go.AddComponent<T>();
    tab->thisBtn = button;
    // The pages share one parent, which is what lets Front compare them by sibling index.
    tab->targetTran = UiBuilder::Place(std::string(name).append("Page"), pages, engine::AnchorPreset::StretchAll,
                                       engine::PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    tab->activeMenuGo = engine::GameObject::Create("Selected", &go.transform());
    // The requires test is settled at compile time, so a tab type without a lockGo member also
    // builds here and simply ignores the locked argument.
    if constexpr (requires { tab->lockGo; })
      if (locked) tab->lockGo = engine::GameObject::Create("Lock", &go.transform());
    go.SetActive(true);
    return tab;
  }
  template <class T>
  void TapTab(T* tab) {
    // A fatal assertion needs a void function, and its failure leaves TapTab only, not the calling
    // test.
    ASSERT_TRUE(engine::EventSystem::Click(*tab->thisBtn.get()));
  }
  static bool Front(const engine::Ref<engine::Transform>& page) {
    // Later siblings are drawn over earlier ones, so the front page has the last index: with two
    // pages that is 1.
    return page->GetSiblingIndex() == page->parent()->childCount() - 1;
  }
  engine::RectTransform* menu = nullptr;
  engine::RectTransform* pages = nullptr;
};

TEST_F(TabButtonTest, AShopTabBringsItsPageForwardAndEveryMarkerFollows) {
  auto* package = Tab<BtnSetAsLastSibling_Shop_Active>("Package", 0);
  auto* coin = Tab<BtnSetAsLastSibling_Shop_Active>("Coin", 200);
  coin->shopMenuType = Shop_Menu::Coin;
  TapTab(coin);
  EXPECT_EQ(ShopManager::Instance()->shopMenu, Shop_Menu::Coin);
  EXPECT_TRUE(Front(coin->targetTran));
  EXPECT_TRUE(coin->activeMenuGo->activeSelf());
  EXPECT_FALSE(package->activeMenuGo->activeSelf());
  // The coin page is at index 1 by now, so this tap has to raise the package page from 0 to 1 and
  // move the marker back.
  TapTab(package);
  EXPECT_TRUE(Front(package->targetTran));
  EXPECT_TRUE(package->activeMenuGo->activeSelf());
  EXPECT_FALSE(coin->activeMenuGo->activeSelf());
}

TEST_F(TabButtonTest, ALockedTranscendentTabOpensFirstAndSwitchesOnTheNextTap) {
  auto* reinforce = Tab<BtnSetAsLastSibling_Upgrade_Active>("Reinforce", 0);
  auto* growth = Tab<BtnSetAsLastSibling_Upgrade_Active>("TGrowth", 200, /*locked=*/true);
  growth->popUpFullUpgradeMenu = PopUp_Full_Upgrade_Menu::TranscendentGrowth;
  // Puts the manager on a known tab first; the later "unchanged" checks compare against it.
  TapTab(reinforce);
  ASSERT_EQ(UpgradeManager::Instance()->PopUpFullUpgradeMenu, PopUp_Full_Upgrade_Menu::Reinforce);

  TapTab(growth);
  // The toast asks for attack level 1000 in normal growth. The refused tap leaves both the lock
  // and the current tab as they were.
  EXPECT_EQ(LastToast(), "일반성장 공격력 레벨 1000달성을 해야합니다.");
  EXPECT_TRUE(growth->lockGo->activeSelf());
  EXPECT_EQ(UpgradeManager::Instance()->PopUpFullUpgradeMenu, PopUp_Full_Upgrade_Menu::Reinforce);

  // Exactly 1000 is the boundary, and it is enough.
  UpgradeManager::Instance()->growthDatas[0].Lv = 1000;
  // This tap is spent on removing the lock; the page change takes the one after it.
  TapTab(growth);
  EXPECT_FALSE(growth->lockGo->activeSelf()) << "the lock goes";
  EXPECT_EQ(UpgradeManager::Instance()->PopUpFullUpgradeMenu, PopUp_Full_Upgrade_Menu::Reinforce) << "tab unchanged";
  TapTab(growth);
  EXPECT_EQ(UpgradeManager::Instance()->PopUpFullUpgradeMenu, PopUp_Full_Upgrade_Menu::TranscendentGrowth);
  EXPECT_TRUE(growth->activeMenuGo->activeSelf());
  EXPECT_FALSE(reinforce->activeMenuGo->activeSelf());
  EXPECT_TRUE(Front(growth->targetTran));
}

TEST_F(TabButtonTest, AShownLockOpensItselfWhenTheGrowthEventSaysSo) {
  auto* growth = Tab<BtnSetAsLastSibling_Upgrade_Active>("TGrowth", 0, /*locked=*/true);
  growth->popUpFullUpgradeMenu = PopUp_Full_Upgrade_Menu::TranscendentGrowth;
  // Tab() enabled the object before the menu kind was set, so it is switched off and on to run the
  // enabling code again with the transcendent kind in place.
  growth->gameObject()->SetActive(false);
  growth->gameObject()->SetActive(true);  // enabled with the lock shown: it listens
  UpgradeManager::Instance()->growthDatas[0].Lv = 1200;
  // The level is raised before the event, and no tap follows, so the lock has to go through the
  // event alone.
  UpgradeManager::Instance()->TranscendentGrowthOpen.Invoke();
  EXPECT_FALSE(growth->lockGo->activeSelf());
}

}  // namespace
