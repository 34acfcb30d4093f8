// The cat screens in the booted game: the Cats button opens the cat screen with a slot per cat; the detail
// panel's candy level-up (its refusals, the cap, the hold's timing), set into the deck and the slot change;
// the screen's first-open reward, level up all, merge all and its buff line; the presets and the deck beside
// them; the deck locks; bad input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/StageTransition.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/StageTables.h"
#include "foundation/tables/TableManager.h"
#include "growth/StatUpgradeSlot.h"
#include "hud/StatInfoReceivers.h"
#include "pets/DeckSlot.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "pets/PetOptionManager.h"
#include "pets/PetSlot.h"
#include "pets/PopUp_Full_PetMain.h"
#include "stages/StageManager.h"
#include "tests/ui/ShellTestScene.h"

namespace {
using Grade = Dev::PetGradeType;

// Fixture for driving the cat screens through the booted game's own buttons. SetUp leaves an empty
// deck and a roster of unowned level 1 cats, so a test states its own ownership, candy and stage
// through the helpers, taps what a player would tap, then reads the result back from the shared
// managers. The helpers write into the live managers, not copies, and the tests that edit a shared
// table row put the old value back afterwards.
class CatScreensTest : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    pets = PetManager::Instance();
    // A fatal failure here makes gtest skip the test body, so no test runs against a manager whose
    // groups are not loaded.
    ASSERT_TRUE(pets && pets->isInit);
    // Start from an empty deck and no owned cat, whatever the start picked.
    CatPresetApplier::UnloadAllPets();
    // Only level, copies and the first-open flag are reset. A cat's options and its own table row
    // stay as they are, so a test that depends on those sets them itself.
    for (PetGroup& group : pets->petGroups)
      for (PetItem& item : group.petItem) {
        item.Lv = 1;
        item.SetCount(0);
        item.isFirstOpen = false;
      }
  }

  // The grade's enum value is the index, so this relies on each group listing its grades in enum
  // order (E is 0, D is 1, and so on).
  PetItem& Cat(int species, Grade grade) { return pets->petGroups[species].petItem[static_cast<size_t>(grade)]; }
  // isFirstOpen is what makes a cat owned here; a cat with no copies still counts, since copies
  // are only the spare stock for level-ups and merges. The live item is returned, so callers can
  // chain SetPet or edit its row.
  PetItem& Own(int species, Grade grade, int level = 1, int copies = 0) {
    PetItem& item = Cat(species, grade);
    item.isFirstOpen = true;
    item.Lv = level;
    item.SetCount(copies);
    return item;
  }
  void SetCandy(double amount) {
    GoodsManager::Instance()->goodsDatas[static_cast<size_t>(Dev::RewardType::Candy)].SetValue(BigDouble(amount));
  }
  double Candy() { return GoodsManager::Instance()->GetGoodsValue(Dev::RewardType::Candy).ToDouble(); }
  double Gems() { return GoodsManager::Instance()->GetGoodsValue(Dev::RewardType::Gem).ToDouble(); }
  // The target must be active in the hierarchy, so a test cannot tap something that is hidden. The
  // ASSERTs leave only this helper, not the calling test, though the failure is still recorded.
  void Click(engine::Component* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->gameObject()->activeInHierarchy());
    ASSERT_TRUE(engine::EventSystem::Click(*target));
    rt_->Tick();
  }
  // EXPECT is used because gtest's ASSERT cannot appear in a function that returns a value. On
  // failure the result is null, so each caller asserts on it before going on.
  PopUp_Full_PetMain* OpenScreen() {
    engine::GameObject* button = GameScreen::FindMenuButton("Btn_Pet");
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    EXPECT_TRUE(engine::EventSystem::Click(*button->GetComponent<engine::Button>()));
    Seconds(0.2);
    return PopUp_Full_PetMain::IsOpen() ? pets->popUpFullPetMain.get() : nullptr;
  }
  // Slots are matched by species and grade rather than by position, so the tests do not depend on
  // how the screen orders them. Null means no slot shows that cat.
  PetSlot* SlotOf(PopUp_Full_PetMain* screen, int species, Grade grade) {
    for (auto& ref : screen->petSlots)
      if (PetSlot* slot = ref.get(); slot && slot->groupIdx == species && slot->petGradeType == grade) return slot;
    return nullptr;
  }
  PetDetailSlot* OpenPanel(int species, Grade grade) {
    EXPECT_TRUE(PetViews::OpenDetail(species, PetSlotType::normalMode, grade));
    rt_->Tick();
    return OpenedPanel();
  }
  // A panel closed with SetActive(false) may still be a live object, so the search accepts only
  // one that is active in the hierarchy.
  static PetDetailSlot* OpenedPanel() {
    for (PetDetailSlot* panel : engine::FindLiveObjectsOfType<PetDetailSlot>())
      if (panel->gameObject()->activeInHierarchy()) return panel;
    return nullptr;
  }
  // The last toast stays readable after the action that raised it. A test that must tell a new
  // toast from an old one calls ClearLastShown first.
  static std::string LastToast() { return AlarmPopup::LastShown() ? AlarmPopup::LastShown()->text : ""; }
  static bool Lit(DeckSlot* slot) { return slot->deckSelectGo && slot->deckSelectGo->activeSelf(); }
  // The static_cast is unchecked: the target has to be a UI component whose transform really is a
  // RectTransform.
  engine::Vector2 Centre(engine::Component& target) {
    return engine::EventSystem::ScreenCenterOf(static_cast<engine::RectTransform&>(target.transform()));
  }
  // The normal stage decides how many deck slots are usable; the tests below count on one slot at
  // stage 1 and three at stage 150.
  void Stage(int normal) {
    StageManager::Instance()->SetStage(Dev::StageType::Normal, normal);
  }

  PetManager* pets = nullptr;
};

// ---- the screen

TEST_F(CatScreensTest, TheCatsButtonOpensTheCatScreenWithASlotPerCatAndTheDeckRow) {
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  // The toast says the feature is still being prepared; the button must lead to the screen and not
  // to that notice.
  EXPECT_NE(LastToast(), "준비 중입니다.");
  size_t cats = 0;
  for (const PetGroup& group : pets->petGroups) cats += group.petItem.size();
  EXPECT_EQ(screen->petSlots.size(), cats);
  EXPECT_EQ(screen->deckSlots.size(), 6u);
  // Pooled: opened again, the same slots serve.
  Click(screen->transform().Find("Btn_Close")->gameObject()->GetComponent<engine::Button>());
  EXPECT_FALSE(PopUp_Full_PetMain::IsOpen());
  PopUp_Full_PetMain* again = OpenScreen();
  ASSERT_EQ(again, screen);
  // An unchanged count shows that reopening does not append a second set of slots to the first.
  EXPECT_EQ(again->petSlots.size(), cats);
}

TEST_F(CatScreensTest, TheFirstOpenRewardPaysTenGemsOnce) {
  // Copies in stock while isFirstOpen is still false is the state in which the first-open reward
  // waits to be taken.
  Cat(0, Grade::E).SetCount(3);
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  PetSlot* slot = SlotOf(screen, 0, Grade::E);
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(slot->firstGo->activeSelf());
  const double before = Gems();
  Click(slot->firstRewardBtn.get());
  EXPECT_DOUBLE_EQ(Gems(), before + 10);
  EXPECT_TRUE(Cat(0, Grade::E).isFirstOpen);
  EXPECT_FALSE(slot->firstGo->activeSelf());
  // Called directly and not through the button, so the refusal has to come from the method itself
  // and not from the button being hidden.
  slot->FirstOpenReward();
  EXPECT_DOUBLE_EQ(Gems(), before + 10) << "a second take pays nothing";
}

TEST_F(CatScreensTest, LevelUpAllTurnsCopiesIntoLevelsAndAClosedPanelSpendsNoCandy) {
  // At five copies a level, 12 copies buy two levels: level 1 becomes 3, 10 copies are spent and 2
  // remain.
  Own(1, Grade::E, 1, 12)._table.mergeCount = 5;  // the cat keeps its own copy of its row
  // This cat has no copies, so level up all must leave it at 3. With 1000 candy at hand, a closed
  // panel that still reacted would show up as a changed level or a smaller balance.
  PetItem& other = Own(2, Grade::E, 3);
  SetCandy(1000);
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  // A panel that showed another cat and was closed hears nothing more.
  PetDetailSlot* panel = OpenPanel(2, Grade::E);
  ASSERT_NE(panel, nullptr);
  panel->gameObject()->SetActive(false);
  Click(screen->autoUpgradeBtn.get());
  EXPECT_EQ(Cat(1, Grade::E).Lv, 3);
  EXPECT_EQ(Cat(1, Grade::E).Count, 2);
  EXPECT_EQ(other.Lv, 3);
  EXPECT_DOUBLE_EQ(Candy(), 1000);
}

TEST_F(CatScreensTest, MergeAllCarriesCopiesUpTheGradesInOnePass) {
  // Nine E copies at three per merge give three D, and those three give one C. The grades have to
  // be worked from low to high: taking D before E would find nothing to merge and end with three
  // D.
  Own(0, Grade::E, 1, 9)._table.mergeCount = 3;
  Cat(0, Grade::D)._table.mergeCount = 3;
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  Click(screen->autoMergeBtn.get());
  EXPECT_EQ(Cat(0, Grade::E).Count, 0);
  EXPECT_EQ(Cat(0, Grade::D).Count, 0);
  EXPECT_EQ(Cat(0, Grade::C).Count, 1);
  EXPECT_FALSE(SlotOf(screen, 0, Grade::C)->petPortrait->lockGo->activeSelf()) << "the slot shows the new cat";
  EXPECT_TRUE(SlotOf(screen, 0, Grade::E)->upgradePs->isPlaying()) << "a merged cat's slot sparkles";
  EXPECT_FALSE(SlotOf(screen, 0, Grade::B)->upgradePs->isPlaying());
  Seconds(2.2);
  EXPECT_FALSE(SlotOf(screen, 0, Grade::E)->upgradePs->isPlaying()) << "cleared after 2 s";
}

TEST_F(CatScreensTest, TheBuffLineFollowsTheCatsThatMergesAndDrawsBring) {
  Own(0, Grade::E, 1, 9)._table.mergeCount = 3;
  Cat(0, Grade::E)._table.buffAtk = 0.01f;
  Cat(0, Grade::D)._table.mergeCount = 3;
  Cat(0, Grade::C)._table.buffAtk = 0.05f;
  // This buff is set while 1/E is still unowned, so it must stay out of the total until the draw
  // further down.
  Cat(1, Grade::E)._table.buffAtk = 0.02f;
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->catBuffLine->gameObject()->GetComponent<CatTypeInfoReceiver>(), nullptr);
  // The line carries rich-text tags, so the value is whatever follows the last closing bracket.
  auto value = [&] {  // the right-hand part of the line
    const std::string text = screen->catBuffLine->text();
    return text.substr(text.rfind('>') + 1);
  };
  EXPECT_EQ(value(), "1.00%");
  EXPECT_EQ(screen->catBuffLine->text().rfind("<align=left>", 0), 0u);
  Click(screen->autoMergeBtn.get());  // 0/C comes into the player's hands
  // Buffs are fractions shown as percentages: 0.01 from 0/E plus 0.05 from the new 0/C gives
  // 6.00%, and 0.02 from 1/E later makes 8.00%.
  EXPECT_EQ(value(), "6.00%");
  Own(1, Grade::E);  // a draw brings another cat
  // No tick runs between this event and the checks, so both texts must be up to date by the time
  // Invoke returns.
  EventManager::Instance()->event_Gacha.Invoke();
  EXPECT_EQ(value(), "8.00%");
  EXPECT_EQ(screen->petBuffDesc->text().substr(screen->petBuffDesc->text().rfind('+') + 1), "8.00%");
}

TEST_F(CatScreensTest, OptionIconsShowOnlyRealOptions) {
  PetItem& item = Own(0, Grade::B);
  item.optionDataWrapper = PetOptionDataWrapper::WithEmptySlots(5);
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  PetSlot* slot = SlotOf(screen, 0, Grade::B);
  // The options were written straight into the item, so the text is rebuilt by hand before each
  // check.
  slot->EstatTextSetting();
  EXPECT_EQ(slot->estatTmp->text(), "") << "None entries show nothing";
  item.optionDataWrapper.optionSlots[1].options[0] = {0, Dev::ClassStatType::HpRatio, Dev::ClassGradeType::A, 3};
  slot->EstatTextSetting();
  EXPECT_EQ(slot->estatTmp->text(), "<sprite name=HpRatio>");
}

// ---- the detail panel: candy level-ups

TEST_F(CatScreensTest, CandyLevelUpRefusesWhatItMustAndOtherwiseSpendsSavesAndRedraws) {
  struct Case {
    const char* name;
    bool owned;
    int level;
    double candy;
    bool zeroCost;
    const char* toast;  // empty: the level-up happens
  };
  // The cap is tested from both sides: 499 may still rise to 500, while 500 and above are refused.
  // The unowned cat has plenty of candy, so only ownership can stop it. A cost of 0 counts as no
  // price and is refused with the same toast as too little candy, not given for free.
  const Case cases[] = {
      {"not owned", false, 1, 1e9, false, PetDetailSlot::kNotOpenText},
      {"499 to 500", true, 499, 2e9, false, ""},
      {"at 500", true, 500, 2e9, false, PetDetailSlot::kMaxLevelText},
      {"above 500", true, 520, 2e9, false, PetDetailSlot::kMaxLevelText},
      {"cost 0", true, 3, 1e9, true, PetDetailSlot::kNoCandyText},
      {"candy short", true, 3, 0, false, PetDetailSlot::kNoCandyText},
      {"enough", true, 3, 1e9, false, ""},
  };
  // Sheets are indexed by grade and rows by the current level, so going from level 3 to 4 is
  // priced by row 3.
  auto& costs = TableManager::Instance()->entityCatLevelUpCost->sheets[static_cast<size_t>(Grade::A)].list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PetItem& item = Cat(1, Grade::A);
    item.Lv = c.level;
    item.isFirstOpen = c.owned;
    item.SetCount(0);
    SetCandy(c.candy);
    // A level such as 520 may lie beyond the last row, so the index is checked before the old cost
    // is read.
    const int keptCost = static_cast<size_t>(c.level) < costs.size() ? costs[static_cast<size_t>(c.level)].cost : 0;
    if (c.zeroCost) costs[static_cast<size_t>(c.level)].cost = 0;
    const int cost = PetDetailSlot::Cost(Grade::A, c.level);
    PetDetailSlot* panel = OpenPanel(1, Grade::A);
    ASSERT_NE(panel, nullptr);
    int raised = 0;
    // The listener captures a counter that lives for one case only, so it is removed right after
    // the upgrade; left attached, it would write to a dead variable in a later case.
    const EventSubscription sub = item.PetItemInitEvent->AddListener(nullptr, [&] { ++raised; });
    const int inits = panel->petOptionManager->initCount;
    // Without this, a toast left by an earlier case could satisfy the check for the same text.
    AlarmPopup::ClearLastShown();
    panel->Upgrade();
    item.PetItemInitEvent->RemoveListener(sub);
    if (*c.toast) {
      EXPECT_EQ(LastToast(), c.toast);
      EXPECT_EQ(item.Lv, c.level);
      EXPECT_DOUBLE_EQ(Candy(), c.candy);
      EXPECT_EQ(raised, 0);
    } else {
      EXPECT_EQ(item.Lv, c.level + 1);
      EXPECT_DOUBLE_EQ(Candy(), c.candy - cost);
      // Guards the check above it: with a cost of 0, an unchanged balance would pass as a correct
      // payment.
      EXPECT_GT(cost, 0);
      EXPECT_EQ(raised, 1);
      EXPECT_EQ(panel->petOptionManager->initCount, inits + 1) << "the option panel follows the level";
      // The 4 is the index of grade A, the same cat the case sets up as Cat(1, Grade::A). The new
      // level must already be in the saved record when Upgrade returns.
      EXPECT_NE(ObscuredPrefsManager::Get<std::string>(PetItem::NewSaveKey(1, 4), std::string())
                    .find("\"level\":" + std::to_string(c.level + 1)),
                std::string::npos);
      EXPECT_EQ(panel->petItemLvTmp->text(), "Lv." + std::to_string(c.level + 1));
      EXPECT_TRUE(panel->upgradePs->isPlaying()) << "the level-up sparks";
    }
    // Restored inside the loop because the next two cases also start from level 3 and need its
    // real cost.
    if (c.zeroCost) costs[static_cast<size_t>(c.level)].cost = keptCost;
    panel->gameObject()->SetActive(false);
  }
}

TEST_F(CatScreensTest, HoldingLevelUpRepeatsSoonerAndSoonerUntilReleased) {
  PetItem& item = Own(0, Grade::E, 2);
  SetCandy(1e12);
  PetDetailSlot* panel = OpenPanel(0, Grade::E);
  ASSERT_NE(panel, nullptr);
  auto& gestures = engine::UiSystem::Get().gestures();
  std::vector<double> times;
  const double start = engine::Time::time();
  int seen = item.Lv;
  gestures.Press(Centre(*panel->upgradeBtn));
  for (int frame = 0; frame < 150; ++frame) {  // 3 s at 0.02 s
    rt_->Tick();
    // Level-ups are noticed once per tick, so each recorded time is that of the frame in which the
    // level was seen to change.
    if (item.Lv != seen) {
      times.push_back(engine::Time::time() - start);
      seen = item.Lv;
    }
  }
  gestures.Release(Centre(*panel->upgradeBtn));
  ASSERT_GE(times.size(), 8u);
  // The first level-up comes with the press. The waits after it shrink by 0.3 s each time, 1.0,
  // 0.7, 0.4 and 0.1, which adds up to 1.0, 1.7, 2.1 and 2.2.
  const double expected[] = {0, 1.0, 1.7, 2.1, 2.2};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(times[i], expected[i], 0.1) << "level-up " << i;
  for (size_t i = 5; i < times.size(); ++i) EXPECT_LE(times[i] - times[i - 1], 0.1) << "then about every 0.05 s";
  const int released = item.Lv;
  Seconds(1);
  EXPECT_EQ(item.Lv, released) << "release stops it";
  // Closing the panel mid-hold stops it too.
  gestures.Press(Centre(*panel->upgradeBtn));
  rt_->Tick();
  panel->gameObject()->SetActive(false);
  const int closed = item.Lv;
  // Longer than the 1 s wait before the first repeat, so a hold that outlived the panel would show
  // as another level.
  Seconds(1.5);
  EXPECT_EQ(item.Lv, closed);
  // The press was never released, so the pointer is lifted here, away from the panel that has
  // gone.
  gestures.Release({0, 0});
}

// ---- the detail panel: into the deck

TEST_F(CatScreensTest, SetGoesIntoAFreeSlotOrLightsTheSlotsThatMayTakeIt) {
  Stage(150);  // three usable slots
  Own(0, Grade::E);
  Own(0, Grade::D);
  Own(1, Grade::E);
  Own(2, Grade::E);
  Own(3, Grade::E);
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  auto deck = [&](int key) { return screen->deckSlots[static_cast<size_t>(key)].get(); };

  // A free slot: in, and the panel closes.
  PetDetailSlot* panel = OpenPanel(0, Grade::E);
  Click(panel->setBtn.get());
  EXPECT_TRUE(Cat(0, Grade::E).isSet);
  EXPECT_EQ(OpenedPanel(), nullptr);

  // Its species already in the deck: only that slot lights; the tap swaps the grades.
  panel = OpenPanel(0, Grade::D);
  Click(panel->setBtn.get());
  // The cat is not set yet: it waits in changePet until a lit slot is tapped.
  EXPECT_FALSE(Cat(0, Grade::D).isSet);
  ASSERT_TRUE(pets->changePet.has_value());
  EXPECT_TRUE(Lit(deck(0)));
  // Cats 1/E and 2/E fill the other two usable slots. With the marks cleared, asking again for 0/D
  // shows that the species rule wins over the full-deck rule: only slot 0 lights, although no slot
  // is free.
  OpenPanel(1, Grade::E)->OnSetBtnClick();
  OpenPanel(2, Grade::E)->OnSetBtnClick();
  EXPECT_TRUE(Cat(2, Grade::E).isSet);
  for (int key = 0; key < 3; ++key) deck(key)->PetChangeIndicatorOff();
  panel = OpenPanel(0, Grade::D);
  Click(panel->setBtn.get());
  EXPECT_TRUE(Lit(deck(0)));
  EXPECT_FALSE(Lit(deck(1)));
  EXPECT_FALSE(Lit(deck(2)));
  Click(deck(0)->changeBtn.get());
  EXPECT_TRUE(Cat(0, Grade::D).isSet);
  EXPECT_FALSE(Cat(0, Grade::E).isSet);
  EXPECT_FALSE(pets->changePet.has_value()) << "the waiting cat is taken";
  EXPECT_FALSE(Lit(deck(0)));

  // A full deck: every slot lights; the tapped one swaps.
  panel = OpenPanel(3, Grade::E);
  Click(panel->setBtn.get());
  for (int key = 0; key < 3; ++key) EXPECT_TRUE(Lit(deck(key))) << key;
  Click(deck(1)->changeBtn.get());
  EXPECT_TRUE(Cat(3, Grade::E).isSet);
  EXPECT_FALSE(Cat(1, Grade::E).isSet);
  // petSlotDic maps a slot key to a species, so species 3 is now found under slot 1, where species
  // 1 was.
  EXPECT_EQ(PetManager::FindKeyByValue(pets->petSlotDic, 3), 1);
  for (int key = 0; key < 3; ++key) EXPECT_FALSE(Lit(deck(key)));
  // A change with no waiting cat only ends the marks.
  deck(2)->PetChangeAllIndicator();
  deck(2)->ChangeDeck();
  EXPECT_FALSE(Lit(deck(2)));
  EXPECT_TRUE(Cat(2, Grade::E).isSet);
}

TEST_F(CatScreensTest, APanelOpenedWithoutTheScreenOpensItWithTheMarksLit) {
  Stage(1);  // one usable slot
  Own(0, Grade::E);
  Own(1, Grade::E);
  Cat(0, Grade::E).SetPet(true);
  // The screen must start closed, or finding it open after the tap would prove nothing.
  ASSERT_FALSE(PopUp_Full_PetMain::IsOpen());
  PetDetailSlot* panel = OpenPanel(1, Grade::E);
  ASSERT_NE(panel, nullptr);
  Click(panel->setBtn.get());
  ASSERT_TRUE(PopUp_Full_PetMain::IsOpen());
  PopUp_Full_PetMain* screen = pets->popUpFullPetMain.get();
  EXPECT_TRUE(Lit(screen->deckSlots[0].get()));
  Click(screen->deckSlots[0]->changeBtn.get());
  EXPECT_TRUE(Cat(1, Grade::E).isSet);
  EXPECT_FALSE(Cat(0, Grade::E).isSet);
}

// ---- presets

TEST_F(CatScreensTest, SwitchingToAPresetNeverSavedChangesNothing) {
  ObscuredPrefsManager::DeleteKey("PetSlotPreset_1");
  Own(0, Grade::E).SetPet(true);
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  auto* applier = screen->GetComponentInChildren<CatPresetApplier>();
  ASSERT_NE(applier, nullptr);
  Click(applier->applierBtn.get());
  EXPECT_EQ(LastToast(), "1번 프리셋이 존재하지 않습니다.");
  // Presets are numbered from 0, so the toast's "1" names the second one; the refused switch
  // leaves preset 0 current.
  EXPECT_EQ(pets->petSlotPresetNum, 0);
  EXPECT_TRUE(Cat(0, Grade::E).isSet);
}

TEST_F(CatScreensTest, SwitchingToASavedPresetTakesTheCatsOffThenBringsItsOwn) {
  Stage(150);
  Own(0, Grade::E);
  Own(1, Grade::E);
  Own(2, Grade::C);
  // The record is keyed by slot. Slot 2 asks for 2/C, slot 0 for species 9, which is not in the
  // table, and slot 1 for 2/E, a second cat of a species already placed by the entry written
  // first. Only 2/C should arrive.
  ObscuredPrefsManager::Set<std::string>("PetSlotPreset_1",
                                         R"({"2":{"petGroupIdx":2,"petGradeType":2},"0":{"petGroupIdx":9,"petGradeType":0},)"
                                         R"("1":{"petGroupIdx":2,"petGradeType":0}})");
  Cat(0, Grade::E).SetPet(true);
  Cat(1, Grade::E).SetPet(true);
  std::vector<std::string> order;
  EventManager* bus = EventManager::Instance();
  // Both listeners are added after the two cats were set by hand, so the list holds only what the
  // switch itself raises. They are removed before the checks because they write into this test's
  // local list.
  const EventSubscription off = bus->UnSetSlot.AddListener(nullptr, [&](const PetSlotData& c) { order.push_back("off " + std::to_string(c.petGroupIdx)); });
  const EventSubscription on = bus->SetSlot.AddListener(nullptr, [&](const PetSlotData& c) { order.push_back("on " + std::to_string(c.petGroupIdx)); });
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  Click(screen->GetComponentInChildren<CatPresetApplier>()->applierBtn.get());
  bus->UnSetSlot.RemoveListener(off);
  bus->SetSlot.RemoveListener(on);
  EXPECT_EQ(pets->petSlotPresetNum, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"off 0", "off 1", "on 2"}))
      << "the cat outside the table and the second cat of species 2 are skipped";
  EXPECT_EQ(PetManager::FindKeyByValue(pets->petSlotDic, 2), 2);
  EXPECT_EQ(pets->petSlotDic.size(), 1u);
  EXPECT_EQ(LastToast(), "1프리셋을 불러옵니다.");
}

TEST_F(CatScreensTest, ThePresetPopupShowsTheEmptyFrameForEveryMissingSlot) {
  ObscuredPrefsManager::Set<std::string>("PetSlotPreset_0", R"({"1":{"petGroupIdx":1,"petGradeType":3}})");
  ObscuredPrefsManager::DeleteKey("PetSlotPreset_1");
  Popup_CatSlot_Setting* popup = Popup_CatSlot_Setting::Open();
  ASSERT_NE(popup, nullptr);
  rt_->Tick();
  ASSERT_EQ(popup->frameAImages.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // The A images show preset 0, whose single entry is slot 1 with grade 3, hence the B frame.
    // The B images show preset 1, which has no record, so all six are empty.
    EXPECT_EQ(popup->frameAImages[k]->sprite(), k == 1 ? "cat_frame_B" : "cat_frame_None");
    EXPECT_EQ(popup->slotAImages[k]->gameObject()->activeSelf(), k == 1);
    EXPECT_EQ(popup->frameBImages[k]->sprite(), "cat_frame_None");
    EXPECT_FALSE(popup->slotBImages[k]->gameObject()->activeSelf());
  }
}

TEST_F(CatScreensTest, ThePresetPopupShowsTheDeckAsItStandsAndFollowsIt) {
  Stage(150);  // three usable slots
  Own(0, Grade::E).SetPet(true);
  Own(1, Grade::D);
  Own(2, Grade::E);
  Popup_CatSlot_Setting* popup = Popup_CatSlot_Setting::Open();
  ASSERT_NE(popup, nullptr);
  rt_->Tick();
  ASSERT_EQ(popup->setSlots.size(), 6u);
  // Gives a slot's content as species/grade, such as "0/E", or "-" when no cat is shown there.
  auto shows = [&](int key) -> std::string {
    const PetSlot_DeckSlot* view = popup->DeckViewAt(key);
    return view ? std::to_string(view->groupIdx) + "/" + Dev::ToString(view->petGradeType) : "-";
  };
  auto locked = [&](int key) { return popup->setSlots[static_cast<size_t>(key)]->lockGo->activeSelf(); };
  EXPECT_EQ(shows(0), "0/E");
  EXPECT_FALSE(locked(0));
  for (int key = 1; key < 6; ++key) EXPECT_EQ(shows(key), "-") << key;
  EXPECT_FALSE(locked(2));
  EXPECT_TRUE(locked(3));
  EXPECT_EQ(popup->setSlots[3]->LockLvText->text().rfind("stage.", 0), 0u) << popup->setSlots[3]->LockLvText->text();
  // The opening stage is read from the slot's own row, so the test follows the table. The slot
  // unlocks when the transition is raised after the stage has changed.
  Stage(TableManager::Instance()->entityContentOpen->sheets[0].list[3].openStageIndex);
  ASSERT_NE(StageTransition::Find(), nullptr);
  StageTransition::Find()->Invoke(StageData(Dev::StageFlowType::RepeatStage));
  EXPECT_FALSE(locked(3)) << "the slot opens on the stage transition that reaches it";
  EXPECT_TRUE(locked(4));

  // While it is open: a cat set arrives in its slot, a cat unset leaves, a swap changes the cat shown.
  Cat(1, Grade::D).SetPet(true);
  EXPECT_EQ(shows(1), "1/D");
  Cat(0, Grade::E).SetPet(false);
  EXPECT_EQ(shows(0), "-");
  Cat(1, Grade::D).SetPet(false);
  Cat(1, Grade::E).isFirstOpen = true;
  // An int names the slot, while true takes the first free one. Slot 0 is free at this point, yet
  // the cat has to go into slot 1.
  Cat(1, Grade::E).SetPet(1);
  EXPECT_EQ(shows(1), "1/E");
  EXPECT_EQ(popup->setSlots[1]->petSlotTr->gameObject()->GetComponentsInChildren<PetSlot_DeckSlot>().size(), 1u)
      << "the old cat's view left";

  // Tapped, a deck cat opens its panel in the deck's mode.
  Click(popup->DeckViewAt(1)->thisBtn.get());
  PetDetailSlot* panel = OpenedPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GroupIdx(), 1);
  EXPECT_EQ(panel->PetGradeType(), Grade::E);
  EXPECT_EQ(panel->petSlotType, PetSlotType::SetMode);
  panel->gameObject()->SetActive(false);

  // What changed while it was closed shows when it opens again.
  popup->gameObject()->SetActive(false);
  // Both changes happen while the popup is inactive, so the right cats can appear only if
  // activating it reads the deck again. No tick runs before the checks.
  Cat(1, Grade::E).SetPet(false);
  Cat(2, Grade::E).SetPet(true);
  popup->gameObject()->SetActive(true);
  EXPECT_EQ(shows(0), "2/E");
  EXPECT_EQ(shows(1), "-");
}

// ---- the deck locks

TEST_F(CatScreensTest, ADeckSlotOpeningAtStage30IsLockedAt29WithThatStagesText) {
  auto& rows = TableManager::Instance()->entityContentOpen->sheets[0].list;
  const int kept = rows[1].openStageIndex;
  // Row 1 belongs to deck slot 1. It is changed before the screen opens, so the slot's first lock
  // check already sees stage 30.
  rows[1].openStageIndex = 30;
  Stage(29);
  PopUp_Full_PetMain* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  DeckSlot* slot = screen->deckSlots[1].get();
  ASSERT_TRUE(slot->lockGo->activeSelf());
  const std::string explain = TableManager::Instance()->entityStage->sheets[0].list[30].explain;
  EXPECT_EQ(slot->lockLvTmp->text(), "stage." + explain);
  // Reaching the stage exactly is enough: 29 is locked and 30 is open.
  Stage(30);
  if (StageTransition* transition = StageTransition::Find()) transition->Invoke(StageData(Dev::StageFlowType::RepeatStage));
  EXPECT_FALSE(slot->lockGo->activeSelf());
  rows[1].openStageIndex = kept;
}

// ---- bad input

TEST_F(CatScreensTest, BadInputIsRefusedQuietlyAndLogged) {
  engine::LogCapture log;
  // No merge count: level up all does nothing and the bar says why.
  PetItem& item = Own(3, Grade::E, 2, 7);
  // With zero copies per level, seven copies could not be turned into a number of levels, so the
  // call must return false and leave level and copies alone.
  item._table.mergeCount = 0;
  EXPECT_FALSE(LevelUpFromCopies(item));
  EXPECT_EQ(item.Lv, 2);
  EXPECT_EQ(item.Count, 7);
  PetDetailSlot* panel = OpenPanel(3, Grade::E);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(log.Contains("mergeCount must be greater than 0."));
  // A missing cost row is a cost of 0.
  EXPECT_EQ(PetDetailSlot::Cost(Grade::E, 100000), 0);
  // Asked twice on purpose: both calls return 0, but the missing row may add only one line to the
  // log.
  EXPECT_EQ(PetDetailSlot::Cost(Grade::E, 100000), 0);
  EXPECT_EQ(log.Count("no row for grade E level 100000"), 1u) << "logged once";
  // Outside the table: no panel, one line.
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(PetViews::OpenDetail(77, PetSlotType::normalMode, Grade::E));
  EXPECT_FALSE(PetViews::OpenDetail(77, PetSlotType::normalMode, Grade::E));
  EXPECT_EQ(log.Count("no cat 77/E"), 1u);
  EXPECT_EQ(OpenedPanel(), nullptr);
}

TEST_F(CatScreensTest, ADescriptionWithBadPlaceholdersShowsAsWritten) {
  auto language = LocalizationManager::Current();
  ASSERT_NE(language, nullptr);
  // Placeholders {0} and {1} have values; {2} has none and the last brace never closes. The check
  // looks for the Korean text, so it counts on Korean being the language in use.
  language->AddEntry("catDesc A", "공격 {0}, 버프 {1}, 이상한 {2} {", "Attack {0}, buff {1}, odd {2} {");
  Own(4, Grade::E);
  PetDetailSlot* panel = OpenPanel(4, Grade::E);
  ASSERT_NE(panel, nullptr);
  const std::string text = panel->catDescTmp->text();
  EXPECT_NE(text.find("이상한 {2} {"), std::string::npos) << text;
  // The bad parts must not stop the good ones: {0} is still filled in although the rest of the
  // string is malformed.
  EXPECT_EQ(text.find("{0}"), std::string::npos);
}

}  // namespace
