// The class-option records: the saved triple's exact text and its round trip, bad saved texts read as never
// rolled and left in the store, and the manager's one record per class-dungeon row with totals per stat.

#include "growth/ClassData.h"

#include <gtest/gtest.h>

#include "foundation/ObscuredPrefsManager.h"
#include "growth/ClassManager.h"
#include "growth/UpgradeClassSlot.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {
using Stat = Dev::ClassStatType;
using Grade = Dev::ClassGradeType;

// Builds the stage table by hand instead of loading it. ClassManager takes its number of records
// from there, so the sheets have to exist before a test creates one.
class ClassDataTest : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    tables = AddTables();
    tables->entityStage = std::make_shared<Entity_Stage>();
    for (const char* name : {"Normal", "BossStage", "DungeonCandy", "DungeonSlotMachineCoin", "DungeonGold", "DungeonClass"}) {
      Entity_Stage::Sheet sheet{name, {}};
      // Only the class dungeon gets five rows and the others one, so a count of five can come from
      // no other sheet.
      sheet.list.resize(std::string(name) == "DungeonClass" ? 5 : 1);
      tables->entityStage->sheets.push_back(sheet);
    }
  }
  TableManager* tables = nullptr;
};

TEST_F(ClassDataTest, ARollIsSavedAsTheTupleTextAndReadBack) {
  ClassData data;
  // Init ties the record to its key, made from the index, and loads what is stored there; SetData
  // then saves under that same key.
  data.Init(3);
  EXPECT_EQ(data.key, "ClassData_3");
  EXPECT_FALSE(ObscuredPrefsManager::HasKey("ClassData_3")) << "a never-rolled slot writes nothing";
  EXPECT_EQ(data.StatType(), Stat::None);
  EXPECT_EQ(data.GradeType(), Grade::None);
  data.SetData(Stat::CriticalAtkRatio, Grade::S, 7.25f);
  // Stat and grade are saved as their enum numbers, here 2 and 5. Reordering either enum would
  // change the meaning of rolls already saved.
  EXPECT_EQ(ObscuredPrefsManager::Get("ClassData_3", ""), R"({"Item1":2,"Item2":5,"Item3":7.25})");
  // A second object, so the values have to come from the store and not from memory.
  ClassData again;
  again.Init(3);
  EXPECT_EQ(again.StatType(), Stat::CriticalAtkRatio);
  EXPECT_EQ(again.GradeType(), Grade::S);
  EXPECT_FLOAT_EQ(again.Value(), 7.25f);
}

TEST_F(ClassDataTest, AnUnreadableSavedTripleReadsAsNeverRolledAndStaysStored) {
  // One bad field rejects the whole triple: where the stat is valid, it still reads as None.
  const char* bad[] = {
      "{oops",                                   // not JSON
      "[2,5,7.25]",                              // not the tuple's object
      R"({"Item1":5,"Item2":5,"Item3":1})",      // a stat past None
      R"({"Item1":-1,"Item2":5,"Item3":1})",
      R"({"Item1":0,"Item2":11,"Item3":1})",     // a grade past None
      R"({"Item1":0,"Item2":"S","Item3":1})",    // a name, not the number
      R"({"Item1":0,"Item2":3})",                // no value
      R"({"Item1":0,"Item2":3,"Item3":"1.5"})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    ObscuredPrefsManager::Set("ClassData_0", std::string(text));
    ClassData data;
    data.Init(0);
    EXPECT_EQ(data.StatType(), Stat::None);
    EXPECT_EQ(data.GradeType(), Grade::None);
    EXPECT_EQ(data.Value(), 0);
    EXPECT_EQ(ObscuredPrefsManager::Get("ClassData_0", ""), text) << "kept until the next roll";
  }
}

TEST_F(ClassDataTest, TheManagerHoldsOneSlotPerClassRowAndSumsThemPerStat) {
  // Slots 0 and 2 share a stat, so their values add up to 2.5 + 4 = 6.5. Slots 1 and 3 have no
  // saved roll and show up under None with 0.
  ObscuredPrefsManager::Set("ClassData_0", std::string(R"({"Item1":0,"Item2":1,"Item3":2.5})"));
  ObscuredPrefsManager::Set("ClassData_2", std::string(R"({"Item1":0,"Item2":4,"Item3":4})"));
  ObscuredPrefsManager::Set("ClassData_4", std::string(R"({"Item1":3,"Item2":0,"Item3":1.25})"));
  auto* classes = engine::GameObject::Create("ClassManager")->AddComponent<ClassManager>();
  // The manager is not ready on creation; it gets two frames to set itself up.
  rt_->Tick();
  rt_->Tick();
  ASSERT_TRUE(classes->isInit);
  ASSERT_EQ(classes->classData.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(classes->classData[i].classIdx, static_cast<int>(i));
  const std::map<Stat, float> totals = {{Stat::AtkRatio, 6.5f}, {Stat::GoldObtain, 1.25f}, {Stat::None, 0}};
  EXPECT_EQ(classes->totalStatTypeCounts, totals);
  // Changes and saves the one record only. Code that reads the totals after a roll has to call
  // RefreshTotalStats first.
  classes->classData[1].SetData(Stat::HpRatio, Grade::E, 1);
  EXPECT_EQ(classes->totalStatTypeCounts, totals) << "the totals follow only when asked";
  EXPECT_FLOAT_EQ(classes->RefreshTotalStats().at(Stat::HpRatio), 1);
}

// Needs no fixture, since both texts come from static functions that take the language as an
// argument.
TEST(ClassSlotTextTest, ThePromptAndTheNotEarnedLineInBothLanguages) {
  struct Case {
    bool english;
    const char* prompt;
    const char* notEarned;  // slot 6
  } cases[] = {{false, "주사위를 돌려 <color=#47E8FF>스탯</color>을 오픈하세요.", "클래스던전 -7- 스테이지를 돌파하세요."},
               {true, "Spin the dice to open <color=#47E8FF>Stats</color>.", "Clear Stage -7- of the Class Dungeon."}};
  for (const Case& c : cases) {
    EXPECT_EQ(UpgradeClassSlot::DescText(Stat::None, 0, c.english), c.prompt);
    // The slot index starts at zero while the stage shown starts at one, so slot 6 names stage 7.
    EXPECT_EQ(UpgradeClassSlot::NotEarnedText(6, c.english), c.notEarned);
  }
}

}  // namespace
