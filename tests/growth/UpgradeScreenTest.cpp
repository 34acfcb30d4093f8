// The upgrade screen's tabs (pressed, and selected from code as the shortcuts and the mission pointer do),
// the menu names that open it on a tab, and its level-and-name label.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "growth/Popup_Full_Costume.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/ClassUp.h"
#include "growth/LvManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/RingMenu.h"
#include "growth/UnlockConditionUtil.h"
#include "growth/UpgradeEvolveSlot.h"
#include "server/PlayFabLogin.h"
#include "tests/growth/UpgradeScreenScene.h"

namespace {
using Menu = PopUp_Full_Upgrade_Menu;

// Drives the growth screen of the booted game through its tabs and reads the result in three
// places: the menu stored in the manager, the windows and markers that are active, and the number
// of times the slot event and the menu event fired. SetUp adds the two counting listeners once the
// scene is ready, tests set the counters to zero just before the action they measure, and TearDown
// removes the listeners before the scene goes. Where a tab can be selected by a pointer press and
// by Init, both ways must end in the same state.
class UpgradeScreenTest : public UpgradeScreenScene {
 protected:
  void SetUp() override {
    UpgradeScreenScene::SetUp();
    slotEvents = menuEvents = 0;
    EventManager* bus = EventManager::Instance();
    // The lambda captures the fixture, so the subscription is kept for TearDown; a listener left
    // on the bus could count into a fixture that no longer exists.
    slotSub = bus->event_SlotUpgradeEvent.AddListener(bus, [this] { ++slotEvents; });
    menuSub = upgrades->popUpFullUpgradeMenuChange.AddListener(upgrades, [this] { ++menuEvents; });
  }
  void TearDown() override {
    // Both listeners go before the base TearDown, which puts the menu back to Reinforce and takes
    // the scene down.
    if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.RemoveListener(slotSub);
    if (upgrades) upgrades->popUpFullUpgradeMenuChange.RemoveListener(menuSub);
    UpgradeScreenScene::TearDown();
  }
  // Both transcendent conditions met and their locks gone.
  void OpenTranscendentTabs(PopUp_Full_Upgrade* screen) {
    upgrades->growthDatas[0].SetLv(UnlockConditionUtil::kTranscendentGrowthLv);
    for (ArtifactData& artifact : upgrades->artfactsDatas) artifact.lv = UnlockConditionUtil::kTranscendentArtifactLv;
    // The levels above were written straight into the data, so each tab is told to check its
    // condition again and drop its lock.
    Tab(screen, Menu::TranscendentGrowth)->TranscendentGrowthOpenCheck();
    Tab(screen, Menu::TranscendentArtifact)->TranscendentArtifactOpenCheck();
  }
  // Exactly the window and the marker of `menu` are shown.
  static void ExpectShown(const PopUp_Full_Upgrade* screen, Menu menu) {
    for (const UpgradeMenuEntry& entry : screen->upgradeMenuEntries) {
      // Comparing every entry with the same condition catches a second window left open as well as
      // a missing one.
      EXPECT_EQ(entry.menuObject->activeSelf(), entry.menuType == menu) << EnumToString(entry.menuType);
      EXPECT_EQ(Tab(screen, entry.menuType)->activeMenuGo->activeSelf(), entry.menuType == menu) << EnumToString(entry.menuType);
    }
  }

  int slotEvents = 0, menuEvents = 0;
  EventSubscription slotSub, menuSub;
};

TEST_F(UpgradeScreenTest, EveryTabByPressAndByInitShowsItsWindowAndMarkerAndAnnouncesItOnce) {
  PopUp_Full_Upgrade* screen = OpenPanel();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->upgradeMenuEntries.size(), 7u);
  ASSERT_EQ(screen->btnSetAsLastSibling.size(), 7u);
  // Without this the two transcendent tabs would refuse the selection and the screen would stay on
  // the tab before.
  OpenTranscendentTabs(screen);
  // The list starts away from Reinforce, the tab a fresh screen shows, and ends on it. So each
  // step is a real change, also where the second pass begins: Reinforce from the end of the first
  // pass, then Artifact again.
  const Menu order[] = {Menu::Artifact, Menu::Classup, Menu::Ring, Menu::Evolve,
                        Menu::TranscendentArtifact, Menu::TranscendentGrowth, Menu::Reinforce};
  for (bool byInit : {false, true})
    for (Menu menu : order) {
      SCOPED_TRACE(EnumToString(menu) + (byInit ? " by Init" : " by press"));
      // Zeroed for each switch, so the expected 1 belongs to this switch alone; a press that
      // announced the change twice would read 2.
      slotEvents = menuEvents = 0;
      if (byInit) screen->Init(menu);
      else Click(Tab(screen, menu)->thisBtn.get());
      Seconds(0.3);  // the class window readies its slots behind the blackout
      EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, menu);
      ExpectShown(screen, menu);
      EXPECT_EQ(slotEvents, 1);
      EXPECT_EQ(menuEvents, 1);
    }
  // The windows hold what their tabs name.
  screen->Init(Menu::Classup);
  EXPECT_TRUE(screen->classUp->gameObject()->activeInHierarchy());
  screen->Init(Menu::Ring);
  EXPECT_TRUE(screen->ringMenu->gameObject()->activeInHierarchy());
  screen->Init(Menu::Evolve);
  EXPECT_EQ(screen->evolveSlots.size(), 6u);
  EXPECT_TRUE(screen->evolveSlots[5]->gameObject()->activeInHierarchy());
  EXPECT_TRUE(screen->evolveUpgrade->gameObject()->activeInHierarchy());
}

// A refused selection must show its toast, keep Reinforce in the manager and on screen, and fire
// neither event, whether it comes from Init or from a press.
TEST_F(UpgradeScreenTest, ALockedTranscendentTabSelectedFromCodeAnswersAsAPressAndStaysHidden) {
  PopUp_Full_Upgrade* screen = OpenPanel();
  ASSERT_NE(screen, nullptr);
  const struct {
    Menu menu;
    std::string toast;
  } cases[] = {{Menu::TranscendentGrowth, "일반성장 공격력 레벨 1000달성을 해야합니다."},
               {Menu::TranscendentArtifact, LocalizationManager::Current()->GetLocalizedString("AllArtifactsMaxLevelCondition")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumToString(c.menu));
    for (bool byInit : {false, true}) {
      slotEvents = menuEvents = 0;
      // The same toast is expected twice in a row; without clearing it, the press could pass on
      // the text that Init left behind.
      AlarmPopup::ClearLastShown();
      // Init gets a scroll position here, so the lock has to hold for that form of the call too.
      if (byInit) screen->Init(c.menu, {0, 200, 0});
      else Click(Tab(screen, c.menu)->thisBtn.get());
      Seconds(0.2);
      EXPECT_EQ(LastToast(), c.toast);
      EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::Reinforce);
      ExpectShown(screen, Menu::Reinforce);
      // Both counters only count up from zero, so a sum of 0 means that neither event fired.
      EXPECT_EQ(slotEvents + menuEvents, 0);
    }
  }
}

TEST_F(UpgradeScreenTest, InitWithAPositionScrollsTheWindowATenthOfASecondLater) {
  PopUp_Full_Upgrade* screen = OpenPanel();
  ASSERT_NE(screen, nullptr);
  screen->Init(Menu::Classup);
  // The class window needs a moment to ready its slots; the start position is read after that, so
  // that only the scroll under test can move it.
  Seconds(0.3);
  auto* scroll = screen->classUp->gameObject()->GetComponentInChildren<engine::ScrollRect>();
  ASSERT_TRUE(scroll && scroll->content);
  const float before = scroll->content->anchoredPosition().y;
  // If the list already stood at 330, the scrolled check at the end would hold without any
  // scrolling.
  ASSERT_NE(before, 330);
  screen->Init(Menu::Classup, {0, 330, 0});
  // At 0.05 s the delay of 0.1 s is still running and the list must not have moved; the next wait
  // brings the total to 0.15 s, past the delay.
  Seconds(0.05);
  EXPECT_EQ(scroll->content->anchoredPosition().y, before);
  Seconds(0.1);
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 330, 0.01);
}

TEST_F(UpgradeScreenTest, InitOutsideTheTabsChangesNothingAndIsLogged) {
  PopUp_Full_Upgrade* screen = OpenPanel();
  ASSERT_NE(screen, nullptr);
  // A tab other than the opening one is chosen first, so a fall back to Reinforce on a bad value
  // would be noticed.
  screen->Init(Menu::Artifact);
  slotEvents = menuEvents = 0;
  engine::LogCapture log;
  // With seven tabs, 7 lies just past the last and -1 just before the first. Each call must log
  // once, which gives the count of 2.
  screen->Init(static_cast<Menu>(7));
  screen->Init(static_cast<Menu>(-1));
  EXPECT_EQ(log.Count("PopUp_Full_Upgrade.Init"), 2u);
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::Artifact);
  ExpectShown(screen, Menu::Artifact);
  EXPECT_EQ(slotEvents + menuEvents, 0);
}

TEST_F(UpgradeScreenTest, TheMenuNamesOpenTheScreenOnTheirTab) {
  const struct {
    const char* name;
    Menu menu;
  } cases[] = {{"openBtn_evolutionBtn", Menu::Evolve}, {"openBtn_ArtifactsBtn", Menu::Artifact}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UnlockConditionUtil::OpenMenu(c.name);
    rt_->Tick();
    auto* screen = engine::FindObjectOfType<PopUp_Full_Upgrade>();
    ASSERT_TRUE(screen && screen->gameObject()->activeInHierarchy());
    EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, c.menu);
    ExpectShown(screen, c.menu);
    // The screen is closed after each name, so the next name has to open it again and not merely
    // change the tab of an open screen.
    Click(screen->closeBtn.get());
    Seconds(0.5);
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
  }
}

TEST_F(UpgradeScreenTest, TheEvolutionShortcutOpensTheEvolutionTabFromItsStage) {
  // 299 comes first because the 300 case leaves the screen open, and an open screen would spoil
  // the check that nothing opened.
  for (int stage : {299, 300}) {
    SCOPED_TRACE(stage);
    ObscuredPrefsManager::Set<ObscuredInt>("Stage_Normal", ObscuredInt(stage));
    Tap("Btn_Evolution");
    Seconds(0.2);
    auto* screen = engine::FindObjectOfType<PopUp_Full_Upgrade>();
    // The screen may not exist yet or may exist inactive; both count as closed.
    const bool open = screen && screen->gameObject()->activeInHierarchy();
    EXPECT_EQ(open, stage >= 300);
    if (open) {
      EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::Evolve);
      ExpectShown(screen, Menu::Evolve);
    }
  }
}

TEST_F(UpgradeScreenTest, TheClassButtonOpensTheClassTab) {
  engine::GameObject* button = engine::GameObject::Find("Btn_ClassUp");
  ASSERT_NE(button, nullptr);
  rt_->Tick();
  ASSERT_TRUE(engine::EventSystem::Click(*button->GetComponent<engine::Button>()));
  Seconds(0.2);
  auto* screen = engine::FindObjectOfType<PopUp_Full_Upgrade>();
  ASSERT_TRUE(screen && screen->gameObject()->activeInHierarchy());
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::Classup);
  EXPECT_TRUE(screen->classUp->gameObject()->activeInHierarchy());
}

TEST_F(UpgradeScreenTest, TheNameLabelFollowsLevelUpsOnAScreenTakenAgainFromThePool) {
  const std::string id = PlayFabLogin::Instance() ? PlayFabLogin::Instance()->DisplayID() : std::string();
  LvManager* levels = LvManager::Instance();
  const int lv = levels->Lv;
  PopUp_Full_Upgrade* screen = OpenPanel();
  ASSERT_NE(screen, nullptr);
  // The id is kept to prove that the second opening returns the same object. A newly built screen
  // would fill its label from scratch and say nothing about the pooled one.
  const engine::ObjectId first = screen->id();
  EXPECT_EQ(screen->nameTmp->text(), "Lv." + std::to_string(lv) + "\n" + id);
  levels->LvUp();  // while open
  // No frame passes after LvUp, so the label has to change within the call itself.
  EXPECT_EQ(screen->nameTmp->text(), "Lv." + std::to_string(lv + 1) + "\n" + id);
  Click(screen->closeBtn.get());
  Seconds(0.5);
  levels->LvUp();  // while in the pool
  PopUp_Full_Upgrade* again = OpenPanel();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->id(), first);
  // Two level-ups since the start: from level 5 the label reads Lv.5, then Lv.6 while open, then
  // Lv.7 after the one it missed in the pool.
  EXPECT_EQ(again->nameTmp->text(), "Lv." + std::to_string(lv + 2) + "\n" + id);
}

TEST_F(UpgradeScreenTest, TheCostumeWindowShowsOverTheScreen) {
  PopUp_Full_Upgrade* screen = OpenPanel();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->chaCostumeGo);
  screen->ChaCostumeWindow();
  ASSERT_TRUE(screen->chaCostumeGo);
  EXPECT_TRUE(screen->chaCostumeGo->activeInHierarchy());
  // Later siblings are drawn over earlier ones, so the window must be the last child: index 4 of
  // five children.
  EXPECT_EQ(screen->chaCostumeGo->transform().GetSiblingIndex(), static_cast<int>(screen->transform().childCount()) - 1);
}

// The sword page holds more rows than fit: under the costume tab none may reach out below it (and take a tap
// there), and under its own tab the last one scrolls into view.
TEST_F(UpgradeScreenTest, TheCostumeWindowsRowsStayInsideTheirPageAndTheLastScrollsIntoView) {
  PopUp_Full_Upgrade* screen = OpenPanel();
  ASSERT_NE(screen, nullptr);
  screen->ChaCostumeWindow();
  Seconds(0.1);
  engine::Transform* window = &screen->chaCostumeGo->transform();
  engine::Transform* swords = window->Find("Page_Sword");
  ASSERT_NE(swords, nullptr);
  // Asks which object a pointer at the centre of `rect` would hit, then climbs its parents looking
  // for `owner`. The owner itself counts as a match; no hit at all, or a transform that is not a
  // RectTransform, gives false.
  auto hitUnder = [](engine::Transform& rect, const engine::Transform& owner) {
    auto* r = dynamic_cast<engine::RectTransform*>(&rect);
    engine::GameObject* hit = r ? engine::EventSystem::ObjectAt(engine::EventSystem::ScreenCenterOf(*r)) : nullptr;
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
      if (t == &owner) return true;
    return false;
  };
  // Each row by the button face it shows (its own raycast target).
  std::vector<engine::Transform*> rows;
  // A slot carries several button faces for its states, and only an active one is collected, so
  // the list should hold one entry per sword.
  for (auto* slot : swords->gameObject()->GetComponentsInChildren<Slot_Costume_Weapon>())
    for (const auto& face : slot->btnTypeGos)
      if (face && face->activeSelf()) rows.push_back(&face->transform());
  ASSERT_EQ(rows.size(), static_cast<size_t>(EnumCount<Dev::SwordCostume>()));
  for (engine::Transform* row : rows) EXPECT_FALSE(hitUnder(*row, *swords)) << row->gameObject()->name() << " under the costume tab";

  engine::Transform* tab = window->Find("Btn_Sword");
  ASSERT_NE(tab, nullptr);
  Click(tab->gameObject()->GetComponent<engine::Button>());
  Seconds(0.1);
  EXPECT_TRUE(hitUnder(*rows.front(), *rows.front()));
  // Here the row is its own owner, so a hit on a neighbouring row or on whatever lies below the
  // page does not count.
  EXPECT_FALSE(hitUnder(*rows.back(), *rows.back())) << "below the page's foot at first";
  // Vertical position 0 is the foot of the list, which brings the last row into the page.
  swords->gameObject()->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
  Seconds(0.1);
  EXPECT_TRUE(hitUnder(*rows.back(), *rows.back()));
}
}  // namespace
