// The option panel of the cat detail panel in the booted game: the dice price from the locks; the hold's
// timing and what the release recomputes; the slots the cat's level opens and the effect of one opening;
// the target grade, the lock and the saved stop; the values and their text; and the rolls that must pay
// nothing (a slot the cat lacks, a table without the row, a wallet that runs dry).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/StatData.h"
#include "engine/base/Log.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassManager.h"
#include "growth/StatUpgradeSlot.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "pets/PetOptionManager.h"
#include "pets/PetSlot.h"
#include "tests/ui/ShellTestScene.h"

namespace {
using Grade = Dev::PetGradeType;
using OptionGrade = Dev::ClassGradeType;
using Stat = Dev::ClassStatType;

int alerts = 0;  // the not-enough toasts shown

class CatOptionsTest : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    pets = PetManager::Instance();
    ASSERT_TRUE(pets && pets->isInit);
    Config("CatOpenSlotLv", ValueType::String, "1, 10, 30, 60, 100, 150");
    Config(ClassManager::kSlotCountKey, ValueType::Int, "2");
    alerts = 0;
    keptToast_ = DebugUtil::showToast;
    DebugUtil::showToast = [](const std::string& text, float) {
      if (text == "재화가 부족합니다.") ++alerts;
    };
  }
  void TearDown() override {
    DebugUtil::showToast = keptToast_;
    ShellScene::TearDown();
  }
  static void Config(const std::string& key, ValueType type, const std::string& value) {
    TableManager::Instance()->entityGlobalConfig->keyValueManager.AddData(key, type, value);
  }
  // Only `grade` is drawn.
  static void OnlyGrade(OptionGrade grade) {
    auto& rows = TableManager::Instance()->entityPetOptionItem->sheets[0].list;
    for (size_t g = 0; g < rows.size(); ++g) rows[g].gachaProbability = g == static_cast<size_t>(grade) ? 1 : 0;
  }
  PetItem& Cat(int species, Grade grade) { return pets->petGroups[species].petItem[static_cast<size_t>(grade)]; }
  static void SetDice(double amount) {
    GoodsManager::Instance()->goodsDatas[static_cast<size_t>(Dev::RewardType::OptionDice)].SetValue(BigDouble(amount));
  }
  static double Dice() { return GoodsManager::Instance()->GetGoodsValue(Dev::RewardType::OptionDice).ToDouble(); }
  // The panel of that cat at that level, its option panel returned.
  PetOptionManager* Open(int species, Grade grade, int level) {
    PetItem& item = Cat(species, grade);
    item.Lv = level;
    item.isFirstOpen = true;
    EXPECT_TRUE(PetViews::OpenDetail(species, PetSlotType::normalMode, grade));
    rt_->Tick();
    for (PetDetailSlot* panel : engine::FindLiveObjectsOfType<PetDetailSlot>())
      if (panel->gameObject()->activeInHierarchy()) {
        panel_ = panel;
        return panel->petOptionManager.get();
      }
    return nullptr;
  }
  void Close() {
    if (panel_) panel_->pooling->SetPooling();  // back to its pool, as its close button does
    rt_->Tick();
  }
  PetOptionSlot& Slot(PetOptionManager* options, size_t i) { return *options->petOptionSlots[i].get(); }
  void Press(PetOptionManager* options) {
    engine::UiSystem::Get().gestures().Press(Centre(*options->randomDiceBtn));
    rt_->Tick();
  }
  void Release(PetOptionManager* options) {
    engine::UiSystem::Get().gestures().Release(Centre(*options->randomDiceBtn));
    rt_->Tick();
  }
  void Roll(PetOptionManager* options) {  // one press and release
    Press(options);
    Release(options);
  }
  static engine::Vector2 Centre(engine::Component& target) {
    return engine::EventSystem::ScreenCenterOf(static_cast<engine::RectTransform&>(target.transform()));
  }
  static const PetOptionEntry& Option(const PetItem& item, size_t slot) {
    return item.optionDataWrapper.optionSlots[slot].options.front();
  }

  PetManager* pets = nullptr;
  PetDetailSlot* panel_ = nullptr;
  void (*keptToast_)(const std::string&, float) = nullptr;
};

TEST_F(CatOptionsTest, ARollCostsOneDiePerSlotUpToOneLockThenTheLocksTimesTheSlotCount) {
  PetOptionManager* options = Open(0, Grade::E, 150);  // five open slots
  ASSERT_NE(options, nullptr);
  struct Case {
    int locks;
    const char* slotCount;  // "OptionDiceSlotCount"
    int price;
  } cases[] = {{0, "2", 1}, {1, "2", 1}, {2, "2", 4}, {5, "2", 10}, {2, "0", 2}, {5, "0", 5}, {2, "-1", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locks << " locks, count " << c.slotCount);
    Config(ClassManager::kSlotCountKey, ValueType::Int, c.slotCount);
    for (size_t i = 0; i < 5; ++i)
      if (Slot(options, i).IsLock() != (static_cast<int>(i) < c.locks)) Slot(options, i).ToggleSlotLock();
    EXPECT_EQ(options->payValue, c.price);
    EXPECT_EQ(options->diceTmp->text(), "<sprite name=OptionDice> x " + std::to_string(c.price));
  }

  // A wallet that runs dry at the third slot: two rolled and paid, one toast for the whole hold.
  for (size_t i = 0; i < 5; ++i)
    if (Slot(options, i).IsLock()) Slot(options, i).ToggleSlotLock();
  OnlyGrade(OptionGrade::E);
  options->dropdown->SetValue(10);  // target UR: nothing stops
  SetDice(2);
  const PetItem& item = Cat(0, Grade::E);
  Press(options);
  Seconds(2);  // the timed rolls and then a roll a frame, all without dice
  Release(options);
  EXPECT_EQ(Dice(), 0);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Option(item, i).gradeType == OptionGrade::E, i < 2) << i;
  EXPECT_EQ(alerts, 1) << "once per hold, not per slot and frame";
  Roll(options);
  EXPECT_EQ(alerts, 2) << "a new hold tells it again";
}

TEST_F(CatOptionsTest, HoldingRollsAtOnceAtHalfSecondsThenEveryFrameAndTheReleaseRefreshesTheTotals) {
  OnlyGrade(OptionGrade::E);
  SetDice(1e6);
  PetOptionManager* options = Open(1, Grade::D, 10);  // one open slot
  ASSERT_NE(options, nullptr);
  options->dropdown->SetValue(3);  // target C: an E never stops
  StatData& hero = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  const auto heroPart = [&hero] {
    return (hero.atkData.petLevelOptionAtkRatio + hero.hpData._petLevelOptionHpRatio +
            hero.criticalData._petLevelOptionCriRatio + hero.goldObtainStruct.petGoldUpRatio).ToDouble();
  };
  const double heroBefore = heroPart();
  const std::string textBefore = options->petStatTmp->text();
  std::vector<double> rolls;
  double dice = Dice();
  const double start = engine::Time::time();
  engine::UiSystem::Get().gestures().Press(Centre(*options->randomDiceBtn));
  for (int frame = 0; frame < 60 * 3; ++frame) {
    rt_->Tick();
    for (; Dice() < dice; dice -= 1) rolls.push_back(engine::Time::time() - start);
  }
  ASSERT_GE(rolls.size(), 10u);
  const double expected[] = {0, 0.5, 1.0, 1.5};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(rolls[i] - rolls[0], expected[i], 0.03) << "roll " << i;
  for (size_t i = 4; i < rolls.size(); ++i) EXPECT_NEAR(rolls[i] - rolls[i - 1], 1.0 / 60, 1e-3) << "roll " << i;
  EXPECT_EQ(options->petStatTmp->text(), textBefore) << "the totals wait for the release";

  Release(options);
  const double held = Dice();
  Seconds(1);
  EXPECT_EQ(Dice(), held) << "nothing rolls after the release";
  const PetOptionEntry& rolled = Option(Cat(1, Grade::D), 0);
  EXPECT_NEAR(pets->petItemStatData.data[rolled.statType], rolled.value, 1e-4);
  EXPECT_GT(heroPart(), heroBefore) << "the hero reads the new totals";
  EXPECT_NE(options->petStatTmp->text(), textBefore);

  // Without dice the release still brings the totals: an option set by other means shows up.
  SetDice(0);
  PetItem& other = Cat(2, Grade::A);
  other.optionDataWrapper.optionSlots[0].options.front() = {0, Stat::GoldObtain, OptionGrade::S, 7};
  Roll(options);
  EXPECT_NEAR(pets->petItemStatData.data[Stat::GoldObtain], 7 + (rolled.statType == Stat::GoldObtain ? rolled.value : 0), 1e-4)
      << "every cat counts, owned or not";
}

TEST_F(CatOptionsTest, TheCatsLevelOpensSlotsAtEachEntryAndTheOpeningEffectPlaysOnce) {
  struct Case {
    int level;
    int open;
  } cases[] = {{1, 0}, {9, 0}, {10, 1}, {11, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {99, 3}, {100, 4}, {149, 4}, {150, 5}, {400, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PetOptionManager* options = Open(3, Grade::B, c.level);
    ASSERT_NE(options, nullptr);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(Slot(options, i).IsOpen(), static_cast<int>(i) < c.open) << i;
      EXPECT_EQ(Slot(options, i).slotLocked->activeSelf(), static_cast<int>(i) >= c.open) << i;
    }
    if (c.open < 5) {
      const int opensAt = std::vector<int>{10, 30, 60, 100, 150}[static_cast<size_t>(c.open)];
      EXPECT_EQ(Slot(options, static_cast<size_t>(c.open)).slotLockedTmp->text(), "Lv." + std::to_string(opensAt));
    }
    Close();
  }

  // A level-up on the open panel opens slot 1: its effect plays, once.
  PetOptionManager* options = Open(3, Grade::B, 29);
  ASSERT_NE(options, nullptr);
  const int plays = Slot(options, 1).openPlays, playsOfOpen = Slot(options, 0).openPlays;
  Cat(3, Grade::B).Lv = 30;
  options->Init(3, PetSlotType::normalMode, Grade::B);
  EXPECT_EQ(Slot(options, 1).openPlays, plays + 1);
  EXPECT_TRUE(Slot(options, 1).openPs->isPlaying());
  options->Init(3, PetSlotType::normalMode, Grade::B);
  Close();
  Open(3, Grade::B, 30);
  EXPECT_EQ(Slot(options, 1).openPlays, plays + 1) << "an open slot is not opened again";
  EXPECT_EQ(Slot(options, 0).openPlays, playsOfOpen) << "open when the panel came up";
}

TEST_F(CatOptionsTest, ARollAtTheTargetStopsAndLocksAndUnlockingLetsItRollAgainAfterReopening) {
  OnlyGrade(OptionGrade::S);
  SetDice(100);
  PetOptionManager* options = Open(4, Grade::C, 10);  // slot 0 open
  ASSERT_NE(options, nullptr);
  const std::string lockKey = PetOptionSlot::LockKey(4, Grade::C, 0), stopKey = PetOptionSlot::StopKey(4, Grade::C, 0);
  EXPECT_EQ(lockKey, "PetOption_4_C_0_lock");
  EXPECT_EQ(stopKey, "PetOption_4_C_0_Stop");
  // No target chosen: grade E, so the first roll stops the slot.
  Roll(options);
  PetOptionSlot& slot = Slot(options, 0);
  EXPECT_TRUE(slot.isStop && slot.IsLock());
  EXPECT_TRUE(slot.optionlockGo->activeSelf());
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>(lockKey, false));
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>(stopKey, false));
  Roll(options);
  EXPECT_EQ(Dice(), 99) << "a stopped slot is not rolled";

  // Entry 0 changes nothing; a target above what is drawn keeps rolling.
  {
    engine::LogCapture log;
    options->HandleDropdownValueChanged(0);
    EXPECT_TRUE(log.Contains("value: 0"));
  }
  EXPECT_TRUE(slot.isStop);
  options->dropdown->SetValue(8);  // SR
  EXPECT_EQ(slot.saveGradeType, OptionGrade::SR);
  slot.ToggleSlotLock();  // unlocks: both keys go
  EXPECT_FALSE(slot.IsLock());
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>(lockKey, true));
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>(stopKey, true));
  Close();

  // Reopened: shown unlocked, entry 0 on the drop-down, the target kept, and it rolls.
  options = Open(4, Grade::C, 10);
  EXPECT_EQ(options->dropdown->value(), 0);
  EXPECT_EQ(Slot(options, 0).saveGradeType, OptionGrade::SR);
  EXPECT_FALSE(Slot(options, 0).isStop);
  Roll(options);
  EXPECT_EQ(Dice(), 98);
  EXPECT_FALSE(Slot(options, 0).IsLock()) << "S is below SR";

  // A lock by hand saves only the lock and stops the rolls.
  Slot(options, 0).ToggleSlotLock();
  Roll(options);
  EXPECT_EQ(Dice(), 98);
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>(lockKey, false));
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>(stopKey, true));
}

TEST_F(CatOptionsTest, RolledValuesAreTheTablesFractionTimesAHundredShownWithTwoDecimals) {
  OnlyGrade(OptionGrade::A);
  for (auto& sheet : TableManager::Instance()->entityPetOptionItem->sheets) {
    sheet.list[static_cast<size_t>(OptionGrade::A)].minValue = 0.01f;
    sheet.list[static_cast<size_t>(OptionGrade::A)].maxValue = 0.05f;
  }
  SetDice(1e6);
  PetOptionManager* options = Open(0, Grade::SSR, 150);
  ASSERT_NE(options, nullptr);
  options->dropdown->SetValue(10);
  const PetItem& item = Cat(0, Grade::SSR);
  for (int roll = 0; roll < 20; ++roll) {
    Roll(options);
    for (size_t i = 0; i < 5; ++i) {
      const PetOptionEntry& option = Option(item, i);
      EXPECT_EQ(option.gradeType, OptionGrade::A);
      ASSERT_NE(option.statType, Stat::None);
      EXPECT_GE(option.value, 1 - 1e-4f);
      EXPECT_LE(option.value, 5 + 1e-4f);
      EXPECT_EQ(Slot(options, i).descTmp->text(), PetOptionSlot::Desc(&option));
    }
  }
  const PetOptionEntry sample{0, Stat::HpRatio, OptionGrade::A, 2.5f};
  const std::string text = PetOptionSlot::Desc(&sample);
  EXPECT_EQ(text.substr(0, 22), "<sprite name=HpRatio> ");
  EXPECT_EQ(text.substr(text.size() - 7), "/ 2.50%");
  EXPECT_EQ(Slot(options, 0).gradeTmp->text(), "<sprite name=A>");
}

TEST_F(CatOptionsTest, ARollThatCouldWriteNothingPaysNothing) {
  engine::LogCapture log;
  SetDice(10);
  OnlyGrade(OptionGrade::B);
  PetOptionManager* options = Open(2, Grade::R, 150);
  ASSERT_NE(options, nullptr);
  // The cat's record holds two slots of the five on the panel.
  PetItem& item = Cat(2, Grade::R);
  item.optionDataWrapper = PetOptionDataWrapper::WithEmptySlots(2);
  options->dropdown->SetValue(10);
  Roll(options);
  EXPECT_EQ(Dice(), 8) << "the two slots the cat has";
  EXPECT_TRUE(log.Contains("잘못된 슬롯 인덱스: 2"));

  // The drawn grade has no row on a kind's sheet: no option, no dice, one line for the hold.
  TableManager::Instance()->entityPetOptionItem->sheets[3].list.resize(static_cast<size_t>(OptionGrade::B));
  const PetOptionEntry before = Option(item, 0);
  log.Clear();
  Press(options);
  Seconds(2);
  Release(options);
  EXPECT_EQ(Dice(), 8);
  EXPECT_EQ(Option(item, 0).value, before.value);
  EXPECT_LE(log.Count("Entity_PetOptionItem"), 1u);

  // A saved option outside the lists reads as an empty slot.
  for (const PetOptionEntry bad : {PetOptionEntry{0, static_cast<Stat>(9), OptionGrade::A, 3},
                                   PetOptionEntry{0, Stat::AtkRatio, static_cast<OptionGrade>(-2), 3}})
    EXPECT_EQ(PetOptionSlot::Desc(&bad), PetViews::LocalText("rollDiceDesc"));
}

}  // namespace
