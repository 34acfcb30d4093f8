// The class screen in the booted game: opened from its HUD button with one slot view per class-dungeon row,
// earned by the cleared class stages; the price from the locks; a press that rolls every open slot and
// locks at the chosen grade (dearer for the slots after it); the hold's timing; the release that brings
// the totals to the hero; the roll that pays only when something can be drawn; the entry and its refusals.

#include "growth/ClassUp.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiSystem.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassHandleGrade.h"
#include "growth/ClassManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeClassSlot.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "tests/ui/ShellTestScene.h"

namespace {
using Grade = Dev::ClassGradeType;
using Stat = Dev::ClassStatType;

// The tests drive the real screen through clicks and presses, then read the managers, the saved
// prefs and the labels. Class stage s opens the slots with index below s - 1, so Open(4) leaves
// slots 0, 1 and 2 free to roll.
class ClassUpTest : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    classes = ClassManager::Instance();
    // ClassManager loads over several frames. Without this wait the tests would read classData and
    // the slot rows before they are filled.
    ASSERT_TRUE(TickUntil([this] { return classes->isInit; }, 3));
  }
  void TearDown() override {
    // The lock threshold is static, so a grade picked from the dropdown in one test would still
    // decide what locks in the next.
    ClassHandleGrade::HandleGradeNum = 0;
    ShellScene::TearDown();
  }
  // Opens the screen with `stage` as the class stage (slots below stage - 1 earned).
  ClassUp* Open(int stage) {
    // The stage goes in before the click, because the slots take their lock state from it as the
    // screen opens.
    StageManager::Instance()->SetStage(Dev::StageType::DungeonClass, stage);
    engine::GameObject* button = engine::GameObject::Find("Btn_ClassUp");
    EXPECT_NE(button, nullptr);
    // ASSERT macros need a function returning void, so this helper reports with EXPECT and returns
    // null. Each caller has to check the pointer before using it.
    if (!button) return nullptr;
    rt_->Tick();
    EXPECT_TRUE(engine::EventSystem::Click(*button->GetComponent<engine::Button>()));
    Seconds(0.2);
    ClassUp* screen = engine::FindObjectOfType<ClassUp>();
    // A screen that exists but is hidden counts as not opened, so it also comes back as null.
    return screen && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
  }
  // Every grade weight 0 but the given ones.
  void Weights(std::vector<std::pair<Grade, double>> weights) {
    // The grade weights sit in sheet 0, with the grade's enum value as the row index. Clearing all
    // of them first means a grade left out of the list cannot be drawn, and the order of the list
    // has no effect.
    for (auto& row : TableManager::Instance()->entityClassItem->sheets[0].list) row.gachaProbability = 0;
    for (auto [grade, weight] : weights)
      TableManager::Instance()->entityClassItem->sheets[0].list[static_cast<size_t>(grade)].gachaProbability = weight;
  }
  void SetDice(double amount) {
    GoodsManager::Instance()->goodsDatas[static_cast<size_t>(Dev::RewardType::OptionDice)].SetValue(BigDouble(amount));
  }
  double Dice() { return GoodsManager::Instance()->GetGoodsValue(Dev::RewardType::OptionDice).ToDouble(); }
  // A failed ASSERT here leaves this helper but not the test that called it. The tick afterwards
  // lets the click's effects land before the caller looks at them.
  void Click(engine::Component* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(*target));
    rt_->Tick();
  }
  // The cast to RectTransform is unchecked, so the target must be a UI element.
  engine::Vector2 Centre(engine::Component& target) {
    return engine::EventSystem::ScreenCenterOf(static_cast<engine::RectTransform&>(target.transform()));
  }
  UpgradeClassSlot* Slot(ClassUp* screen, size_t i) { return screen->upgradeClassSlots[i].get(); }
  // Builds the expected label with the game's own formatter, so the checks compare the number of
  // dice and do not depend on how it is written.
  static std::string Price(int dice) { return FormatHelper::FormatGoodsAmount(Dev::RewardType::OptionDice, std::to_string(dice)); }

  ClassManager* classes = nullptr;
};

TEST_F(ClassUpTest, TheHudButtonOpensASlotPerClassRowEarnedByTheClearedStages) {
  ClassUp* screen = Open(4);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(static_cast<int>(screen->upgradeClassSlots.size()), ClassManager::ClassStageCount());
  for (size_t i = 0; i < screen->upgradeClassSlots.size(); ++i) {
    UpgradeClassSlot* slot = Slot(screen, i);
    EXPECT_EQ(slot->slotIdx, static_cast<int>(i));
    EXPECT_EQ(slot->lockLv, i >= 3) << i;
    EXPECT_EQ(slot->thisLock->activeSelf(), i >= 3) << i;
  }
  EXPECT_EQ(Slot(screen, 2)->descTmp->text(), "주사위를 돌려 <color=#47E8FF>스탯</color>을 오픈하세요.");
  // The text names stage i + 1: slot 3 opens once stage 4 is cleared, which moves the class stage
  // to 5.
  EXPECT_EQ(Slot(screen, 3)->lockbtnTmp->text(), "클래스던전 -4- 스테이지를 돌파하세요.");
  EXPECT_EQ(screen->nameTmp->text(), ClassManager::ClassRow(3)->name);
  EXPECT_EQ(screen->btnText->text(), Price(1));
  EXPECT_TRUE(screen->descTmp->text().empty()) << "a never-rolled slot's None 0 is not printed";

  // A class-dungeon win opens the next slot on the open screen.
  StageManager::Instance()->SetStage(Dev::StageType::DungeonClass, 5);
  // The event makes the open screen read the stage again, so the new stage must be set before it
  // is raised. With stage 5 the slots below 4 are earned: slot 3 opens and slot 4 stays shut.
  EventManager::Instance()->ClassStageClear.Invoke();
  EXPECT_FALSE(Slot(screen, 3)->lockLv);
  EXPECT_FALSE(Slot(screen, 3)->thisLock->activeSelf());
  EXPECT_TRUE(Slot(screen, 4)->lockLv);
}

TEST_F(ClassUpTest, ARollCostsOneDieUpToOneLockThenTheLocksTimesTheSlotCount) {
  ClassUp* screen = Open(6);  // five open slots
  ASSERT_NE(screen, nullptr);
  auto& config = TableManager::Instance()->entityGlobalConfig->keyValueManager;
  // With at most one lock the price is 1, otherwise it is locks x max(slotCount, 1). For example,
  // 3 locks at count 2 cost 6, and at count 0 or -4 they cost 3. The last case returns to one lock
  // so that slots 1 and 2 are unlocked by a click, which the saved flags are checked for at the
  // end.
  struct Case {
    int slotCount;  // "OptionDiceSlotCount"; 0 and below read as 1
    int locks;
    int price;
  } cases[] = {{2, 0, 1}, {2, 1, 1}, {2, 2, 4}, {2, 3, 6}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {-4, 3, 3}, {2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.slotCount << ", locks " << c.locks);
    config.AddData(ClassManager::kSlotCountKey, ValueType::Int, std::to_string(c.slotCount));
    // The button toggles, so it is clicked just where the state differs from the wanted one: the
    // first c.locks slots locked, the rest open. Clicking without the test would undo locks kept
    // from the case before.
    for (size_t i = 0; i < 5; ++i)
      if (Slot(screen, i)->IsSlotlock() != (static_cast<int>(i) < c.locks)) Click(Slot(screen, i)->slotLockBtn.get());
    EXPECT_EQ(screen->PayValue(), c.price);
    EXPECT_EQ(screen->btnText->text(), Price(c.price));
  }
  // Each default is the opposite of the expected value, so a flag that was not saved fails the
  // check.
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>("ClassSlot0", false));
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>("ClassSlot2", true)) << "unlocked by hand, saved";
}

TEST_F(ClassUpTest, APressRollsEachOpenSlotAndALockItSetsRaisesThePriceOfTheSlotsAfterIt) {
  // With S as the sole weight the grade of every draw is certain. The stat and its value stay
  // random, so they are checked by range.
  Weights({{Grade::S, 1}});
  SetDice(100);
  ClassUp* screen = Open(4);  // three open slots; no saved threshold: every roll locks its slot
  ASSERT_NE(screen, nullptr);
  StatData& hero = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  // A copy, since hero refers to the live data and the release is going to change it.
  const auto heroBefore = hero.classStatData.classStatData;
  auto& gestures = engine::UiSystem::Get().gestures();
  // Press and release are sent apart because they do different work: the press rolls, pays and
  // locks, and the release adds up the totals for the hero.
  gestures.Press(Centre(*screen->randomDiceBtn));
  rt_->Tick();
  EXPECT_EQ(Dice(), 100 - 1 - 1 - 4) << "1 with no lock, 1 with one, 2 x 2 with two";
  EXPECT_EQ(screen->btnText->text(), Price(6)) << "the label counts the last lock";
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    UpgradeClassSlot* slot = Slot(screen, i);
    const ClassData& data = classes->classData[i];
    EXPECT_TRUE(slot->IsSlotlock());
    EXPECT_TRUE(ObscuredPrefsManager::Get<bool>("ClassSlot" + std::to_string(i), false));
    EXPECT_EQ(data.GradeType(), Grade::S);
    ASSERT_NE(data.StatType(), Stat::None);
    // The stat picks the sheet and the grade picks the row, so the stat is asserted not to be None
    // before it serves as an index.
    const auto& row = TableManager::Instance()->entityClassItem->sheets[static_cast<size_t>(data.StatType())]
                          .list[static_cast<size_t>(Grade::S)];
    // The table holds fractions and the slot holds percent, hence the factor 100. The small slack
    // absorbs float rounding at both ends of the range.
    EXPECT_GE(data.Value(), row.minValue * 100 - 1e-3f);
    EXPECT_LE(data.Value(), row.maxValue * 100 + 1e-3f);
    // The roll is saved at the press, before the release, so the stored text must already parse
    // back to the same stat and value.
    const auto saved = ClassData::Parse(ObscuredPrefsManager::Get(data.key, ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->stat, data.StatType());
    EXPECT_FLOAT_EQ(saved->value, data.Value());
    EXPECT_EQ(slot->gradeTmp->text(), "<sprite name=S>");
  }
  EXPECT_EQ(classes->totalStatTypeCounts.count(Stat::AtkRatio) + classes->totalStatTypeCounts.count(Stat::HpRatio) +
                classes->totalStatTypeCounts.count(Stat::CriticalAtkRatio) +
                classes->totalStatTypeCounts.count(Stat::GoldObtain),
            0u)
      << "the totals wait for the release";
  EXPECT_EQ(hero.classStatData.classStatData, heroBefore);

  gestures.Release(Centre(*screen->randomDiceBtn));
  rt_->Tick();
  std::map<Stat, float> sums;
  // Two slots may draw the same stat, so values are added and not assigned. The maps are compared
  // exactly, which is why the floats are summed in slot order. A slot that was never rolled adds
  // None with 0.
  for (const ClassData& data : classes->classData) sums[data.StatType()] += data.Value();
  EXPECT_EQ(classes->totalStatTypeCounts, sums);
  EXPECT_EQ(hero.classStatData.classStatData, sums) << "the hero's class part after the release";
  EXPECT_EQ(screen->descTmp->text(), ClassUp::TotalsText(sums));
  EXPECT_FALSE(screen->descTmp->text().empty());

  Click(screen->randomDiceBtn.get());
  EXPECT_EQ(Dice(), 94) << "every open slot is locked: nothing rolls, nothing is paid";
}

TEST_F(ClassUpTest, HoldingTheDiceRollsAtOnceAtHalfSecondsThenEveryFrameUntilReleased) {
  Weights({{Grade::E, 1}});
  SetDice(1e6);
  ClassUp* screen = Open(2);  // one open slot
  ASSERT_NE(screen, nullptr);
  // The dropdown index is saved as it is, 3, while the static threshold holds one less, 2. Without
  // a threshold above E the first roll would lock the only open slot and the hold would stop
  // rolling.
  screen->dropdown->SetValue(3);  // lock from grade C: an E never locks
  EXPECT_EQ(ClassHandleGrade::HandleGradeNum, 2);
  EXPECT_EQ(ObscuredPrefsManager::Get("ClassHandleGrade", 0), 3);
  auto& gestures = engine::UiSystem::Get().gestures();
  const engine::Vector2 at = Centre(*screen->randomDiceBtn);
  std::vector<double> rolls;
  double dice = Dice();
  const double start = engine::Time::time();
  gestures.Press(at);
  for (int frame = 0; frame < 60 * 3; ++frame) {
    rt_->Tick();
    // One open slot without a lock costs one die a roll, so each die gone is one roll. The loop
    // records an entry per die, so two rolls in one frame appear as a gap of 0 and fail the timing
    // check.
    for (; Dice() < dice; dice -= 1) rolls.push_back(engine::Time::time() - start);
  }
  gestures.Release(at);
  rt_->Tick();
  // Read after the release has had its tick, so the second that follows must not cost a single
  // die.
  const double held = Dice();
  Seconds(1);
  EXPECT_EQ(Dice(), held) << "nothing rolls after the release";
  ASSERT_GE(rolls.size(), 10u);
  const double expected[] = {0, 0.5, 1.0, 1.5};
  // Times count from the first roll, not from the press. The tolerance of 0.03 s is a little under
  // two frames at 60 a second.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(rolls[i] - rolls[0], expected[i], 0.03) << "roll " << i;
  // The half-second steps end with roll 3, at 1.5 s. The gap from roll 3 to roll 4 is already a
  // single frame.
  for (size_t i = 4; i < rolls.size(); ++i) EXPECT_NEAR(rolls[i] - rolls[i - 1], 1.0 / 60, 1e-3) << "roll " << i;
  EXPECT_FALSE(Slot(screen, 0)->IsSlotlock());
}

TEST_F(ClassUpTest, ARollPaysOnlyWhenAGradeCanBeDrawnAndADrawAboveTheWeightsTakesTheHighest) {
  SetDice(10);
  ClassUp* screen = Open(2);
  ASSERT_NE(screen, nullptr);
  Weights({});
  Click(screen->randomDiceBtn.get());
  EXPECT_EQ(Dice(), 10) << "no positive weight: nothing paid";
  EXPECT_EQ(classes->classData[0].StatType(), Stat::None);

  // The weights add up to 7e-9, so practically any draw falls past the last bound and takes the
  // fallback. A and D tie at 3e-9, and A wins as the later row.
  Weights({{Grade::E, 1e-9}, {Grade::A, 3e-9}, {Grade::D, 3e-9}});  // almost every draw lies above the total
  Click(screen->randomDiceBtn.get());
  EXPECT_EQ(Dice(), 9);
  EXPECT_EQ(classes->classData[0].GradeType(), Grade::A) << "the highest bound: the largest weight, the later of equals";
}

TEST_F(ClassUpTest, TheEntryStartsTheClassDungeonOrRefusesAndKeepsTheScreen) {
  struct Case {
    const char* name;
    int classStage;  // a saved stage never falls: the cases climb
    Dev::StageType playing;
    bool flowBusy;
    const char* toast;
  } refusals[] = {
      {"in a dungeon", 3, Dev::StageType::DungeonGold, false, "던전모드에서는 사용하실 수 없습니다."},
      {"a flow running", 3, Dev::StageType::Normal, true, "모드 번경중입니다."},
      {"no class stage left", 50, Dev::StageType::Normal, false, "더이상 던전이 없습니다."},
  };
  // All three refusals share one pattern: the click is taken, a toast gives the reason, the screen
  // stays active and isEnter stays false.
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.name);
    ClassUp* screen = Open(c.classStage);
    ASSERT_NE(screen, nullptr);
    StageManager::Instance()->currentStageType = c.playing;
    // Forgets the toast of the case before, which could otherwise pass for this one's.
    AlarmPopup::ClearLastShown();
    bool clicked = false;
    // The click may run inside the listener, where an ASSERT would not end the test, so its result
    // is kept and checked afterwards.
    auto click = [&] { clicked = engine::EventSystem::Click(*screen->classBtn); };
    if (c.flowBusy) {  // tapped while a transition is being raised: the flow is still busy
      StageFlowManager* flow = StageFlowManager::Instance();
      const auto during = flow->OnStageTransition().AddListener(nullptr, [&](const StageData&) { click(); });
      flow->StartFlow(Dev::StageFlowType::RepeatStage, 1);
      Seconds(0.1);
      // The listener captures locals of this pass by reference, so it has to go before they do.
      flow->OnStageTransition().RemoveListener(during);
    } else {
      click();
    }
    ASSERT_TRUE(clicked);
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_FALSE(screen->isEnter);
    StageManager::Instance()->currentStageType = Dev::StageType::Normal;
    Seconds(0.5);
    // Closes the popup so that the next case opens the screen again from the HUD button.
    Click(engine::FindObjectOfType<PopUp_Full_Upgrade>()->closeBtn.get());
  }
}

TEST_F(ClassUpTest, TheEntryStartsTheNextClassStageAndReturnsTheScreen) {
  ClassUp* screen = Open(3);
  ASSERT_NE(screen, nullptr);
  Click(screen->classBtn.get());
  // The flow needs a few frames to hide the screen and switch the stage. The stage entered is the
  // saved class stage 3, not the one after it.
  Seconds(0.2);
  EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
  EXPECT_EQ(StageManager::Instance()->CurrentStageType(), Dev::StageType::DungeonClass);
  EXPECT_EQ(StageManager::Instance()->currentStage, 3);
}

}  // namespace
