// The equipment screens: the new-item window's comparison, equip and sell (with its confirmation), the
// equipment menu's slots and the detail popup.

#include <gtest/gtest.h>

#include "growth/EquipScreens.h"
#include "tests/economy/SlotMachineScene.h"
#include "tests/foundation/ShippedTexts.h"
#include "foundation/ObjectCreator.h"
#include "ui/AlarmPopup.h"

namespace {
using namespace slot_machine_scene;

// The tests queue items on the slot machine and open its new-item window. In that window index 0
// is the left panel with the worn item, and index 1 is the right panel with the item that Sell
// would sell.
class EquipScreensTest : public SlotMachineScene {
 protected:
  // A pending item of the type and grade with the given stat values (levels 1).
  void Pending(Dev::EquipType type, Grade grade, std::map<ES, float> values) {
    EquipItem item;
    item.equipItemType = type;
    item.equipItemGradeType = grade;
    // Each item gets its own stat object. It is held by a shared pointer, so reusing one would tie
    // the items' stats together.
    item.equipItemStatData = std::make_shared<EquipItemStatData>();
    for (auto [stat, value] : values) {
      item.equipItemStatData->data[stat] = value;
      // data holds the stat's value and keyValue its level, the number shown after "LV:".
      item.equipItemStatData->keyValue[stat] = 1;
    }
    // Items wait in the order they were added, and the window shows the first one.
    machine->slotItemList.push_back(item);
  }
  static std::vector<std::string> Lines(const WeaponDetailSlot& panel) {
    std::vector<std::string> shown;
    for (size_t i = 0; i < panel.ability_infoslots.size(); ++i)
      if (panel.ability_infoslots[i]->activeSelf()) shown.push_back(panel.ability_infoslotTmps[i]->text());
    return shown;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(EquipScreensTest, AStatLineIsGreenAndUpWhenHigherRedAndDownWhenLowerWhiteWithoutArrowWhenEqual) {
  struct Case {
    float value, compared;
    const char* color;
    const char* arrow;
  } cases[] = {{5, 1, "green", "<sprite name=StatusUp>"}, {1, 5, "red", "<sprite name=StatusDown>"}, {3, 3, "white", ""}};
  for (const Case& c : cases) {
    // The comparison uses the two values. The level 7 is merely printed and has no say in the
    // colour or the arrow.
    const std::string line = WeaponDetailSlot::StatLine(ES::Atk, c.value, c.compared, 7);
    SCOPED_TRACE(line);
    EXPECT_TRUE(Has(line, std::string("<color=") + c.color + ">"));
    EXPECT_TRUE(Has(line, " LV:7</color>"));
    EXPECT_TRUE(Has(line, "<sprite name=Atk>"));
    // Takes everything after the last closing colour tag. That pins the arrow to the end of the
    // line and, for equal values, shows that nothing follows the tag.
    const size_t end = line.rfind("</color>") + std::string("</color>").size();
    EXPECT_EQ(line.substr(end), c.arrow);
  }
}

TEST_F(EquipScreensTest, ADrawForAnEmptySlotShowsNotOwnedOnTheLeftAndEveryStatGreen) {
  Pending(Dev::EquipType::ItemTop, Grade::S, {{ES::Atk, 4}, {ES::Def, 2}});
  machine->OpenItemMenu();
  MainItemOpenTran* window = Window();
  ASSERT_NE(window, nullptr);
  const WeaponDetailSlot& left = *window->weaponDetailSlots[0];
  const WeaponDetailSlot& right = *window->weaponDetailSlots[1];
  EXPECT_EQ(left.titleTmp->text(), "미획득");
  EXPECT_EQ(left.descTmp->text(), "미획득");
  EXPECT_TRUE(Lines(left).empty());
  const auto lines = Lines(right);
  ASSERT_EQ(lines.size(), 2u);
  // Nothing is worn, so each stat is compared with 0 and both 4 and 2 count as higher.
  for (const std::string& line : lines) EXPECT_TRUE(Has(line, "green") && Has(line, "StatusUp")) << line;
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("SlotMachineItemCheck", 0), 1);

  // In English the texts sheet gives the empty slot's words.
  ShippedTexts texts;
  LocalizationManager::Current()->SetCurrentLanguage(LanguageType::En);
  // The panels take their words when they are initialised, so the window has to be set up again
  // after the change of language.
  window->Init();
  EXPECT_EQ(left.titleTmp->text(), "Not obtained");
  EXPECT_EQ(left.descTmp->text(), "Not obtained");
}

TEST_F(EquipScreensTest, EquipSwapsThePanelsAndSellThenSellsTheOldItemAtItsGradeAndMovesOn) {
  Wear(Dev::EquipType::ItemSword, Grade::E, 1);
  Pending(Dev::EquipType::ItemSword, Grade::S, {{ES::Atk, 5000}});  // above the worn sword's
  Pending(Dev::EquipType::ItemHat, Grade::S, {{ES::Atk, 5000}});
  machine->OpenItemMenu();
  MainItemOpenTran* window = Window();
  ASSERT_NE(window, nullptr);
  // The id is kept because the sale removes this window, after which its pointer may no longer be
  // used.
  const engine::ObjectId first = window->gameObject()->id();
  // Equipping does not close the window or use up the waiting item. It swaps the two panels, so
  // the Sell button now applies to the item just taken off.
  engine::EventSystem::Click(*window->setBtn);
  EXPECT_EQ(equips->equipItem[0].equipItemGradeType, Grade::S);
  EXPECT_EQ(DataSoManager::Load(DataSoManager::kPath)->StatData->atkData.equipItemAtkRatio,
            BigDouble(equips->equipItemStatData->data.at(ES::Atk)))
      << "the hero's attack counts the new sword at once";
  EXPECT_EQ(window->equipItem[0].equipItemGradeType, Grade::S) << "the new item on the left";
  EXPECT_EQ(window->equipItem[1].equipItemGradeType, Grade::E) << "the old one on the right, to be sold";
  EXPECT_EQ(window->weaponDetailSlots[1]->equipItem.equipItemGradeType, Grade::E);
  // The wallet is emptied so that its amount afterwards is exactly what the sale paid.
  SetWallet(RT::Gold, 0);
  engine::EventSystem::Click(*window->sellBtn);
  rt_->Tick();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(20)) << "10 gold x grade E's factor 2";
  ASSERT_EQ(machine->slotItemList.size(), 1u);
  MainItemOpenTran* next = Window();
  ASSERT_NE(next, nullptr) << "the next waiting item's window";
  EXPECT_NE(next->gameObject()->id(), first);
  EXPECT_EQ(next->equipItem[1].equipItemType, Dev::EquipType::ItemHat);
  EXPECT_EQ(next->weaponDetailSlots[0]->titleTmp->text(), "미획득");

  // Equip on the empty hat slot, then sell: nothing is paid and the machine resets.
  EquipAndSell();
  // The hat slot was empty, so the swap left nothing to sell and the gold stays at 20. The sale
  // still removes the entry from the queue, which lets the machine go on.
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(20));
  EXPECT_TRUE(machine->slotItemList.empty());
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("EquipItemSet", 0), 3) << "two equips and one paid sale";
}

TEST_F(EquipScreensTest, SellingAnItemBetterInOneStatAsksFirstAndCancelSellsNothing) {
  Wear(Dev::EquipType::ItemHat, Grade::E, 9);  // Atk 9 (table: start 1, +1 a level)
  // Read from the worn item and not written as 9, so the values below stay just under it if the
  // table changes.
  const float wornAtk = equips->equipItem[1].equipItemStatData->data.at(ES::Atk);
  Pending(Dev::EquipType::ItemHat, Grade::S, {{ES::Atk, wornAtk - 1}, {ES::Def, 1}});  // worse but for Def
  machine->OpenItemMenu();
  MainItemOpenTran* window = Window();
  ASSERT_NE(window, nullptr);
  // One better stat is enough to ask: attack 8 is below 9, but defence 1 beats the worn hat's
  // missing defence.
  EXPECT_TRUE(window->NeedsConfirmation());
  SetWallet(RT::Gold, 0);
  engine::EventSystem::Click(*window->sellBtn);
  rt_->Tick();
  ASSERT_TRUE(window->beforeSellGo->activeSelf());
  engine::EventSystem::Click(*window->beforeSellCancelBtn);
  Seconds(0.1);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(0));
  // Cancelling leaves the item in the queue and the window open, so the sale can be tried again,
  // as the next step does.
  EXPECT_EQ(machine->slotItemList.size(), 1u);
  EXPECT_EQ(Window(), window) << "the window stays";

  engine::EventSystem::Click(*window->sellBtn);
  rt_->Tick();
  engine::EventSystem::Click(*window->beforeSellBtn);
  Seconds(0.1);
  // The drawn hat is the one sold, so its own grade sets the price: 10 gold x 5 for S.
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(50)) << "the drawn S hat at S's factor";
  EXPECT_TRUE(machine->slotItemList.empty());

  // Worse in every stat: sold at once.
  Pending(Dev::EquipType::ItemHat, Grade::E, {{ES::Atk, wornAtk - 1}});
  machine->OpenItemMenu();
  ASSERT_NE(Window(), nullptr);
  // Attack 8 against 9 is the only stat and it is lower, so no question is asked. The E hat adds
  // 10 x 2 = 20 to the 50 already there.
  EXPECT_FALSE(Window()->NeedsConfirmation());
  engine::EventSystem::Click(*Window()->sellBtn);
  rt_->Tick();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(70));
}

TEST_F(EquipScreensTest, ASaleWaitingForItsConfirmationEndsQuietlyWhenTheWindowGoes) {
  Pending(Dev::EquipType::ItemHat, Grade::S, {{ES::Atk, 3}});
  machine->OpenItemMenu();
  MainItemOpenTran* window = Window();
  ASSERT_NE(window, nullptr);
  SetWallet(RT::Gold, 0);
  engine::EventSystem::Click(*window->sellBtn);  // an item better than the empty slot: asks first
  rt_->Tick();
  ASSERT_TRUE(window->beforeSellGo->activeSelf());
  // The sale is still waiting for an answer when its window is destroyed. The frames that follow
  // give it the chance to run on, and it must end without paying.
  engine::GameObject::Destroy(window->gameObject());
  Seconds(0.2);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(0));
  // The item is still queued, so closing the window this way does not lose it.
  EXPECT_EQ(machine->slotItemList.size(), 1u);
}

TEST_F(EquipScreensTest, TheMenuSlotsShowTheWornItemsAndOpenTheirDetailOrTheEmptyToast) {
  ObjectCreator::CreateUiWithAction<engine::GameObject>(PopUP_ItemMain::kTemplate, canvases->canvas.get(), engine::Vector3::zero(),
                                                        engine::Vector3::one());
  std::vector<EquipItemSlot*> slots = engine::FindLiveObjectsOfType<EquipItemSlot>();
  ASSERT_EQ(slots.size(), 7u);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("SlotMachineMenu", 0), 1);
  EquipItemSlot* hat = nullptr;
  // Picks the hat slot by its type, since the search promises no order. A slot that does not match
  // keeps the earlier find.
  for (EquipItemSlot* slot : slots) hat = slot->equipItemType == Dev::EquipType::ItemHat ? slot : hat;
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->itemTmp->text(), "None");
  // Clears the last toast so that the one read below must come from this click.
  AlarmPopup::ClearLastShown();
  engine::EventSystem::Click(*hat->thisBtn);
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "장착된 장비가 없습니다.");
  EXPECT_TRUE(engine::FindLiveObjectsOfType<EquipDetailPopup>().empty());

  // Worn through the new-item window: the slot follows the change.
  Pending(Dev::EquipType::ItemHat, Grade::S, {{ES::Atk, 3}});
  machine->OpenItemMenu();
  MainItemOpenTran* window = Window();
  ASSERT_NE(window, nullptr);
  engine::EventSystem::Click(*window->setBtn);
  // The menu was open before the hat was put on, so the slot has to follow the change without
  // being opened again.
  EXPECT_EQ(hat->itemTmp->text(), "ItemHat0");
  EXPECT_EQ(hat->gradeTmp->text(), "<sprite name=S>");
  // The new-item window goes first, with a tick to complete its removal, before the menu slot is
  // clicked.
  engine::GameObject::Destroy(window->gameObject());
  rt_->Tick();
  engine::EventSystem::Click(*hat->thisBtn);
  std::vector<EquipDetailPopup*> details = engine::FindLiveObjectsOfType<EquipDetailPopup>();
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0]->gradeTmp->text(), "<sprite name=S>");
  // Checked with ASSERT because the lines below index into the list.
  ASSERT_FALSE(details[0]->ability_infoslots.empty());
  EXPECT_TRUE(details[0]->ability_infoslots[0]->activeSelf());
  EXPECT_TRUE(Has(details[0]->ability_infoslotTmps[0]->text(), "    LV:1")) << details[0]->ability_infoslotTmps[0]->text();
  EXPECT_FALSE(details[0]->ability_infoslots[1]->activeSelf()) << "one stat, one line";

  EXPECT_TRUE(Has(EquipsInfo::Lines(), "<sprite name=Atk> ")) << EquipsInfo::Lines();
}

}  // namespace
