// The deck slots on the battle screen in the booted game: locked until the stage that opens the slot
// (the first-open mark once ever), the cat shown, its cool-down fill and bounce (none while saving power),
// a cat taken out clearing only its own indicator, and the taps.

#include "pets/PetIndicator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/LiveObjects.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "pets/DeckSlot.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "stages/StageManager.h"
#include "tests/ui/ShellTestScene.h"
#include "ui/PowerSavingMode.h"

namespace {
using Grade = Dev::PetGradeType;

// The fixture boots the shell scene, waits for nothing but an initialised PetManager, and sorts
// the live indicators by slot number. Tests then change the stage, the deck or the power-saving
// flag, raise the event a real change would bring, and tick until the indicator has caught up. The
// indicators are fed through EventManager's SetSlot and the cat's own AttackIndicator, so a check
// made before those ticks may still see the old cat.
class PetIndicatorTest : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    pets = PetManager::Instance();
    ASSERT_TRUE(pets && pets->isInit);
    // The search order is not the slot order, so slotIdx decides the place in the row. The loop
    // after it fails the setup if a slot has no indicator, before a test can use a null entry.
    for (PetIndicator* indicator : engine::FindLiveObjectsOfType<PetIndicator>()) row[indicator->slotIdx] = indicator;
    for (PetIndicator* indicator : row) ASSERT_NE(indicator, nullptr);
  }
  void TearDown() override {
    // The flag is static and would stay on for the tests that follow.
    PowerSavingMode::isPowerSaving = false;
    ShellScene::TearDown();
  }
  static int Presses() {
    // A tap may be counted under either key, so the sum is what rises by one per tap.
    return ObscuredPrefsManager::Get<int>("PetIndicatorLockBtn", 0) + ObscuredPrefsManager::Get<int>("PetIndicatorLockBtnOneTime", 0);
  }
  // Returns the manager's own item, not a copy, so SetPet on the result changes the real deck.
  // Only the field is set here; nothing is written to the save.
  PetItem& Own(int species, Grade grade) {
    PetItem& item = pets->petGroups[species].petItem[static_cast<size_t>(grade)];
    item.isFirstOpen = true;
    return item;
  }

  PetManager* pets = nullptr;
  PetIndicator* row[PetIndicator::kSlots] = {};
};

TEST_F(PetIndicatorTest, ASlotOpeningAtStage30IsLockedAt29AndShowsItsFirstOpenMarkOnceEver) {
  TableManager::Instance()->entityContentOpen->sheets[0].list[4].openStageIndex = 30;
  PetIndicator* indicator = row[4];
  // The indicator exists already when the table row changes, so its stored lock stage has to be
  // read again by hand.
  indicator->lockStage = DeckSlotLock::OpenStage(4);
  StageManager::Instance()->SetStage(Dev::StageType::Normal, 29);
  EXPECT_TRUE(indicator->UpdateLockState());
  EXPECT_TRUE(indicator->lockGo->activeSelf());
  EXPECT_EQ(indicator->lockLvText->text(), "stage." + TableManager::Instance()->entityStage->sheets[0].list[30].explain);
  const int presses = Presses();
  ASSERT_TRUE(engine::EventSystem::Click(*indicator->lockBtn));
  ASSERT_TRUE(engine::EventSystem::Click(*indicator->lockBtn));
  EXPECT_EQ(Presses(), presses + 2) << "each tap on the lock counts";

  StageManager::Instance()->SetStage(Dev::StageType::Normal, 30);
  EXPECT_FALSE(indicator->UpdateLockState());
  EXPECT_FALSE(indicator->lockGo->activeSelf());
  EXPECT_TRUE(indicator->firstGo->activeSelf());
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>("PetIndicator_firstOpen4", false));
  // The mark is hidden by hand, so if the next update showed it a second time the check below
  // would see it.
  indicator->firstGo->SetActive(false);
  EXPECT_FALSE(indicator->UpdateLockState());
  EXPECT_FALSE(indicator->firstGo->activeSelf()) << "once ever";
}

TEST_F(PetIndicatorTest, TheCatsCoolDownFillsItsPortraitAndAnAttackBouncesItUnlessSavingPower) {
  PetItem& cat = Own(0, Grade::B);
  cat.SetPet(0);
  if (EventManager* bus = EventManager::Instance()) bus->SetSlot.Invoke(PetSlotData(0, Grade::B));
  // Two things must have happened before the attack event is used: the indicator holds the cat,
  // and the cat's event object exists, since it is dereferenced below.
  ASSERT_TRUE(TickUntil([&] { return row[0]->petItem.petGradeType == Grade::B && cat.AttackIndicator; }, 5));
  Seconds(0.2);
  row[0]->HandleAttackIndicator({0.4f, "Explosion"});
  EXPECT_FLOAT_EQ(row[0]->fillImg->fillAmount(), 0.4f);
  // Read after the first cool-down event, so the next comparison covers the "Atk" event alone.
  const int bounces = row[0]->bounces;
  cat.AttackIndicator->Invoke(AttackEventData(1, "Atk"));
  EXPECT_EQ(row[0]->bounces, bounces + 1);
  PowerSavingMode::isPowerSaving = true;
  cat.AttackIndicator->Invoke(AttackEventData(0.25f, "Explosion"));
  cat.AttackIndicator->Invoke(AttackEventData(1, "Atk"));
  EXPECT_EQ(row[0]->bounces, bounces + 1) << "no bounce while saving power";
  EXPECT_FLOAT_EQ(row[0]->fillImg->fillAmount(), 1) << "the fill still follows";
}

TEST_F(PetIndicatorTest, TakingACatOutClearsOnlyItsIndicatorAndAnEmptySlotOpensNothing) {
  StageManager::Instance()->SetStage(Dev::StageType::Normal, 150);
  Own(1, Grade::E).SetPet(0);
  Own(2, Grade::D).SetPet(1);
  Own(3, Grade::C).SetPet(2);
  EventManager::Instance()->SetSlot.Invoke(PetSlotData(3, Grade::C));
  ASSERT_TRUE(TickUntil([&] { return row[2]->petItem.petGradeType == Grade::C && row[1]->petItem.petGradeType == Grade::D; }, 5));
  // The bool overload takes the cat out, while the int overload used above puts it into that slot:
  // SetPet(0) and SetPet(false) do opposite things.
  pets->petGroups[3].petItem[static_cast<size_t>(Grade::C)].SetPet(false);
  rt_->Tick();
  EXPECT_EQ(row[2]->petItem.petGradeType, Grade::None);
  EXPECT_FALSE(row[2]->portImgGo->activeSelf());
  EXPECT_EQ(row[1]->petItem.petGradeType, Grade::D) << "the others keep their cats";
  EXPECT_TRUE(row[1]->portImgGo->activeSelf());

  row[2]->OpenDetail();
  rt_->Tick();
  // The panels exist even while closed, so being open is judged by activeInHierarchy and not by
  // finding one.
  for (PetDetailSlot* panel : engine::FindLiveObjectsOfType<PetDetailSlot>())
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "an empty slot opens nothing";
  row[1]->OpenDetail();
  rt_->Tick();
  // Starts false so that the test also fails when no panel is active. An active one must show
  // species 2, grade D, the cat in slot 1, in SetMode.
  bool opened = false;
  for (PetDetailSlot* panel : engine::FindLiveObjectsOfType<PetDetailSlot>())
    if (panel->gameObject()->activeInHierarchy())
      opened = panel->groupIdx == 2 && panel->petGradeType == Grade::D && panel->petSlotType == PetSlotType::SetMode;
  EXPECT_TRUE(opened);
}

}  // namespace
