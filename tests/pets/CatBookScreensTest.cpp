// The affinity screen and the collection book in the booted game: both open from the cat screen; a
// species' kills against the next affinity row (the button, the dot, the top, a skipped level, the level
// lines); the book's entries raised by owned and levelled cats, what they add, the toast against start-up,
// the top, and saved levels out of range.

#include <gtest/gtest.h>

#include <string>

#include "combat/StatData.h"
#include "engine/base/Log.h"
#include "engine/ui/UiSystem.h"
#include "foundation/DataSoManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"
#include "pets/PopUp_Full_PetMain.h"
#include "pets/Popup_Collpet.h"
#include "pets/Slot_pet_Affinity.h"
#include "tests/ui/ShellTestScene.h"

namespace {
using Grade = Dev::PetGradeType;
using Kind = Dev::CallPetType;

// Fixture for the affinity screen and the collection book. The helpers write straight into the
// live managers' data, so a test sets up cats and kills first and then opens the screen, or raises
// the matching event when the screen is already open.
class CatBookScreensTest : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    pets = PetManager::Instance();
    book = CallectManager::Instance();
    // The cats must be ready as soon as the scene is up, while the book is given further ticks to
    // finish its own start. Both pointers are used unchecked by the helpers, so a failure here has
    // to end the test.
    ASSERT_TRUE(pets && pets->isInit);
    ASSERT_TRUE(TickUntil([this] { return book && book->isInit; }, 3));
  }
  PetItem& Cat(int species, int grade) { return pets->petGroups[species].petItem[static_cast<size_t>(grade)]; }
  // Sets the kills instead of adding to them, and only on the species' first grade; the species
  // total equals this number as long as the other grades have none. The notification is what lets
  // an open screen follow the new count.
  void Kills(int species, int kills) {
    Cat(species, 0).killCount = kills;
    pets->NotifyKillCountChanged(species);
  }
  // The asserts leave only this helper, not the test that called it. A press on a disabled button
  // must still be delivered, since tests press one on purpose to see that nothing changes.
  void Click(engine::Component* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(*target));
    rt_->Tick();
  }
  // The cats of book entry `row`, owned (or not) at that level.
  void EntryCats(int row, int level, bool lastOwned = true) {
    // The entry's two lists run in parallel: species i belongs with grade i, and together they
    // name one cat.
    const CallPetTable& cats = CallectManager::Row(row)->callPetData;
    for (size_t i = 0; i < cats.PetGroupType.size(); ++i) {
      PetItem& cat = Cat(cats.PetGroupType[i], cats.PetGradeType[i]);
      // With lastOwned false only the final cat stays unowned: of four cats, i = 0, 1 and 2 pass i
      // + 1 < 4 and i = 3 does not.
      const bool owned = lastOwned || i + 1 < cats.PetGroupType.size();
      cat.isFirstOpen = owned;
      cat.SetCount(0);
      // An unowned cat is put at level 1 whatever level was asked, so a requirement of level 1 is
      // met by level yet still fails on ownership.
      cat.Lv = owned ? level : 1;
    }
  }
  Popup_Collpet_Slot* Entry(Popup_Collpet* popup, int row) { return popup->slots[static_cast<size_t>(row)].get(); }

  PetManager* pets = nullptr;
  CallectManager* book = nullptr;
};

TEST_F(CatBookScreensTest, TheCatScreenOpensTheAffinityScreenAndTheBook) {
  PopUp_Full_PetMain* screen = PopUp_Full_PetMain::Open();
  ASSERT_NE(screen, nullptr);
  rt_->Tick();
  Click(screen->affinityBtn.get());
  auto* affinity = engine::FindObjectOfType<Popup_PetAffinity>();
  ASSERT_NE(affinity, nullptr);
  EXPECT_TRUE(affinity->gameObject()->activeInHierarchy());
  EXPECT_EQ(affinity->slots.size(), pets->petGroups.size()) << "a view per species";
  affinity->gameObject()->SetActive(false);
  Click(screen->collpetBtn.get());
  auto* collection = engine::FindObjectOfType<Popup_Collpet>();
  ASSERT_NE(collection, nullptr);
  EXPECT_TRUE(collection->gameObject()->activeInHierarchy());
  EXPECT_EQ(collection->slots.size(), book->callectPets.size()) << "a view per entry";
}

TEST_F(CatBookScreensTest, AffinityRisesAtTheNextRowsKillsOneLevelAPressWithoutSpendingThem) {
  Kills(1, 100);  // exactly level 1's row
  Popup_PetAffinity* screen = Popup_PetAffinity::Open();
  ASSERT_NE(screen, nullptr);
  rt_->Tick();
  Slot_pet_Affinity* view = screen->slots[1].get();
  EXPECT_EQ(view->nameTmp->text(), Slot_pet_Affinity::SpeciesName(1));
  // Boundary case: 100 kills against a row of 100 is already enough, so the button and the dot
  // must both be on.
  EXPECT_EQ(view->countTmp->text(), "Lv.0   100 / 100");
  EXPECT_EQ(view->upgradeConditionTmp->text(), "필요 킬수: 100");
  EXPECT_TRUE(view->upgradeBtn->interactable());
  EXPECT_TRUE(view->reddotGo->activeSelf());
  EXPECT_FALSE(screen->slots[0]->reddotGo->activeSelf()) << "another species has no kills";

  // Enough kills for three levels: three presses, then the fourth row (1600) is out of reach.
  Kills(1, 1000);
  const int lines = view->linesMade;
  // One press more than the kills allow. Each of the first three compares the same unspent 1000
  // with the next row; the fourth lands on a disabled button and must leave the level at 3.
  for (int press = 0; press < 4; ++press) Click(view->upgradeBtn.get());
  EXPECT_EQ(pets->petGroups[1].petAffinity->Lv(), 3);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("PetAffinity_1", 0), 3);
  EXPECT_EQ(view->countTmp->text(), "Lv.3   1000 / 1600");
  EXPECT_FALSE(view->upgradeBtn->interactable());
  EXPECT_FALSE(view->reddotGo->activeSelf());
  EXPECT_EQ(pets->petGroups[1].GetTotalKillCount(), 1000) << "kills are never spent";
  EXPECT_EQ(view->linesMade, lines) << "the level lines are made once and redrawn";
  const auto& rows = TableManager::Instance()->entityAffinity->sheets[0].list;
  ASSERT_EQ(view->slotDescInstances.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const AffinitySlotDesc* line = view->slotDescInstances[i].get();
    EXPECT_EQ(line->lvTmp->text(), "Lv." + std::to_string(rows[i].lv));
    EXPECT_EQ(line->bgImage->color(), rows[i].lv > 3 ? line->lockedColor : line->unlockedColor) << i;
  }
  // The row's value is a fraction shown as a whole percentage: 0.05 becomes 5%.
  EXPECT_EQ(AffinitySlotDesc::Desc({5, 2500, 1, 0.05f, "친밀도 5"}), "친밀도 5 5%");
}

TEST_F(CatBookScreensTest, WithoutARowForTheNextLevelAffinityShowsTheTopWithoutADot) {
  // A reference into the loaded table, so the erase below is what the screen sees; it has to
  // happen before the screen is opened.
  auto& rows = TableManager::Instance()->entityAffinity->sheets[0].list;
  std::erase_if(rows, [](const Entity_Affinity::Param& row) { return row.lv == 2; });  // 0, 1, 3, 4 ... stay
  pets->petGroups[2].petAffinity->SetLevel(1);
  // Far more kills than needed, so that only the missing row can hold the level back. Level 3
  // still has a row, but it must not be taken in place of level 2.
  Kills(2, 100000);
  Popup_PetAffinity* screen = Popup_PetAffinity::Open();
  ASSERT_NE(screen, nullptr);
  rt_->Tick();
  Slot_pet_Affinity* view = screen->slots[2].get();
  EXPECT_EQ(view->countTmp->text(), "Lv.1   100000 / MAX");
  EXPECT_EQ(view->upgradeConditionTmp->text(), "최대 레벨 도달");
  EXPECT_FALSE(view->upgradeBtn->interactable());
  EXPECT_FALSE(view->reddotGo->activeSelf()) << "nothing to take at the top";
  Click(view->upgradeBtn.get());
  // Called directly as well, because the disabled button alone would hide an Upgrade that lacks
  // its own check.
  view->Upgrade();
  EXPECT_EQ(pets->petGroups[2].petAffinity->Lv(), 1);
  EXPECT_EQ(view->slotDescInstances.size(), rows.size()) << "every row is still listed";
}

TEST_F(CatBookScreensTest, ABookEntryRisesOnlyWithAllItsCatsOwnedAndLevelledAndAddsFromLevelOne) {
  auto& table = TableManager::Instance()->entityCollPet->sheets[0].list;
  // The row is picked by the book's current level: row 0 decides the step to level 1 and row 1 the
  // step to level 2. Setting both to 1 lets level 1 cats carry the entry through two level-ups.
  table[0].collLevelValue = 1;  // book level 0 asks cat level 1: an unowned cat meets the level
  table[1].collLevelValue = 1;
  EntryCats(0, 1, /*lastOwned=*/false);
  for (const auto& [kind, total] : book->TotalStats()) EXPECT_EQ(total, 0) << "level 0 adds nothing";
  Popup_Collpet* popup = Popup_Collpet::Open();
  ASSERT_NE(popup, nullptr);
  rt_->Tick();
  Popup_Collpet_Slot* entry = Entry(popup, 0);
  EXPECT_EQ(entry->needTmp->text(), "<color=red>3/4");
  EXPECT_EQ(entry->petLvTmps[3]->text(), "<color=green>1/1</color>") << "the level is met, the cat is not owned";
  EXPECT_TRUE(entry->lockGo[3]->activeSelf());
  EXPECT_FALSE(entry->upgradeBtn->interactable());
  EXPECT_FALSE(entry->reddotGo->activeSelf());
  EXPECT_NE(entry->descTmp->text().find("0% > <color=#00BA25>"), std::string::npos) << "the level-1 preview";
  EXPECT_FALSE(book->Upgrade(0)) << "a stale press with a cat not owned";
  EXPECT_EQ(book->callectPets[0].Lv(), 0);

  // All four owned: two level-ups, each toast against the start-up totals.
  EntryCats(0, 1);
  // EntryCats writes the fields without raising anything, so one cat's event is invoked by hand to
  // make the open entry count its cats again.
  Cat(table[0].callPetData.PetGroupType[3], table[0].callPetData.PetGradeType[3]).PetItemInitEvent->Invoke();
  EXPECT_EQ(entry->needTmp->text(), "<color=white>4/4");
  EXPECT_TRUE(entry->reddotGo->activeSelf());
  Click(entry->upgradeBtn.get());
  EXPECT_EQ(book->callectPets[0].Lv(), 1);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("CallectPet_0", 0), 1);
  EXPECT_NE(book->GetAlarmData().find(" 2.00%"), std::string::npos) << book->GetAlarmData();
  Click(entry->upgradeBtn.get());
  EXPECT_EQ(book->callectPets[0].Lv(), 2);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>(CallectManager::kMissionKey, 0), 2);
  const auto totals = book->TotalStats();
  // Level 1 gives the start value alone and each further level adds one step, so level 2 is the
  // start value plus one step.
  EXPECT_FLOAT_EQ(totals.at(Kind::AtkRatio), table[0].stat01startValue + table[0].stat01LevelUpValue);
  EXPECT_FLOAT_EQ(totals.at(Kind::CriticalAtkRatio), table[0].stat03startValue + table[0].stat03LevelUpValue);
  const std::string toast = book->GetAlarmData();
  EXPECT_EQ(std::count(toast.begin(), toast.end(), '\n'), 3) << "a line per kind that moved: " << toast;
  // The first toast showed 2.00% and the second shows 3.00%, not the 1.00% gained by the last
  // press.
  EXPECT_NE(toast.find(" 3.00%"), std::string::npos) << "both steps against start-up: " << toast;
  StatData& hero = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  hero.Init();
  // The book's totals are fractions and the hero's field is in percent, so a total of 0.03 reads
  // as 3. Init comes first because the hero's numbers are compared after a fresh calculation.
  EXPECT_NEAR(hero.atkData.collPetAtkRatio.ToDouble(), totals.at(Kind::AtkRatio) * 100, 1e-3) << "combat reads the book";
  EXPECT_EQ(Popup_Collpet::TotalsText().find("<sprite name=AtkRatio>  "), 0u);
  EXPECT_EQ(entry->needTmp->text(), "<color=red>0/4") << "level 2 asks cat level " << table[2].collLevelValue;
}

TEST_F(CatBookScreensTest, TheTopEntryIsDoneAndSavedLevelsOutOfRangeAreReadBackIntoIt) {
  struct Case {
    int saved, read;
  } cases[] = {{12, 9}, {10, 9}, {9, 9}, {4, 4}, {-3, 0}};
  for (const Case& c : cases) {
    ObscuredPrefsManager::Set<int>("CallectPet_3", c.saved);
    // A separate entry, not the book's own: it reads the saved level in Init, so the value must be
    // stored before that call.
    CallectPet entry;
    entry.Init(3);
    EXPECT_EQ(entry.Lv(), c.read) << c.saved;
    // The fallback of -99 matches no expected level, so a key that was removed instead of
    // rewritten would show.
    EXPECT_EQ(ObscuredPrefsManager::Get<int>("CallectPet_3", -99), c.read) << "rewritten";
  }
  // Cats at level 500 leave the top level as the only reason to refuse the rise.
  EntryCats(3, 500);
  book->SetLevel(3, CallectManager::kTopLevel);
  Popup_Collpet* popup = Popup_Collpet::Open();
  ASSERT_NE(popup, nullptr);
  rt_->Tick();
  Popup_Collpet_Slot* entry = Entry(popup, 3);
  EXPECT_NE(entry->descTmp->text().find("<color=yellow>(MAX)</color>"), std::string::npos);
  EXPECT_EQ(entry->needTmp->text(), "완료");
  EXPECT_FALSE(entry->upgradeBtn->gameObject()->activeSelf());
  EXPECT_FALSE(entry->reddotGo->activeSelf());
  EXPECT_FALSE(book->Upgrade(3));

  // A book level the table has no row for cannot be raised; logged once.
  engine::LogCapture log;
  auto& table = TableManager::Instance()->entityCollPet->sheets[0].list;
  // Rows 0 to 4 remain, so an entry at level 6, below the top, asks for a row past the end. Both
  // calls below need that row and must return false without reading it.
  table.resize(5);
  book->SetLevel(1, 6);
  EntryCats(1, 500);
  EXPECT_FALSE(book->Upgrade(1));
  EXPECT_FALSE(book->callectPets[1].RedDotCheck());
  EXPECT_LE(log.Count("Entity_CollPet에 6번째 행이 없습니다"), 1u);
}

}  // namespace
