// One cat: the ways it loads (nothing, the earlier keys, the record, both, a broken record), its saves,
// level and attack, merges, kills and power.

#include "pets/PetItem.h"

#include <gtest/gtest.h>

#include <functional>

#include "economy/ShopManager.h"
#include "engine/base/PlayerPrefs.h"
#include "tests/pets/CatsFixture.h"

namespace {
using Prefs = ObscuredPrefsManager;
// The tests prepare saves under the two key forms below, let Manager() load the cats, act on one
// of them and read back both its fields and what it wrote. The first string is the stem of the
// earlier keys, one per value; the second holds the whole record as JSON. Both name the cat that
// Cat() returns by default, so a change to one of the three must be made in all of them. Saves and
// table edits belong before Manager(), where loading happens.
const std::string kBase = "Pet_1_C";  // species 1, grade C (2)
const std::string kRecord = "PetData_v2_1_2";
}  // namespace

class PetItemTest : public CatsFixture {
 protected:
  // Dereferences the lookup at once, so it may be called only after Manager() and with a species
  // and grade the table holds.
  PetItem& Cat(int s = 1, int g = 2) { return *pets->FindPetItem(s, g); }
};

TEST_F(PetItemTest, TheExampleRecordIsWrittenByteForByte) {
  PetSaveData record;
  record.level = 3;
  record.count = 2;
  record.isFirstOpen = true;
  record.killCount = 150;
  // An empty slot is not an empty list: it holds one option with statType 4, gradeType 10 and
  // value 0, as the expected text shows.
  record.optionData = PetOptionDataWrapper::WithEmptySlots(1);
  EXPECT_EQ(PetJson::Write(record),
            "{\"level\":3,\"count\":2,\"isFirstOpen\":true,\"killCount\":150,\"optionData\":{\"optionSlots\":[{"
            "\"options\":[{\"optionKey\":0,\"statType\":4,\"gradeType\":10,\"value\":0.0}]}]},\"dataVersion\":1}");
  record.optionData.optionSlots[0].options[0].value = 0.1f;  // shortest digits, not the double's
  // The closing brace in the search pins the end of the number. Widened to double, 0.1f would
  // print as 0.10000000149 and so on, and the search would fail.
  EXPECT_NE(PetJson::Write(record).find("\"value\":0.1}"), std::string::npos);
  const PetSaveData back = PetJson::ReadSaveData(PetJson::Write(record));
  EXPECT_EQ(back.killCount, 150);
  EXPECT_FLOAT_EQ(back.optionData.optionSlots[0].options[0].value, 0.1f);
}

TEST_F(PetItemTest, LoadsFromEachSaveForm) {
  struct Case {
    const char* what;
    std::function<void()> save;
    int level, count, kills;
    // Tells where the options came from: five slots are the defaults, while a readable record
    // gives exactly what it holds, one slot in v2 and none where optionData is absent.
    size_t slots;
    // Whether the text of an unreadable record is set aside under the record key plus "_corrupt".
    bool corruptKept;
    bool isSetKept = false;  // the earlier in-deck flag is deleted whenever the earlier keys are read
  };
  // The values 4, 2 and 7 differ from the 9, 1 and 3 of the record below, so each result shows
  // which of the two saves was used.
  const auto oldKeys = [] {
    Prefs::Set(kBase + "_Level", ObscuredInt(4));
    Prefs::Set(kBase + "_Count", ObscuredInt(2));
    Prefs::Set(kBase + "_KillCount", ObscuredInt(7));
    Prefs::Set(kBase + "_IsSet", true);
  };
  const std::string v2 = "{\"level\":9,\"count\":1,\"isFirstOpen\":false,\"killCount\":3,\"optionData\":"
                         "{\"optionSlots\":[{\"options\":[{\"optionKey\":1,\"statType\":0,\"gradeType\":2,"
                         "\"value\":0.25}]}]},\"dataVersion\":1}";
  const Case cases[] = {
      {"nothing saved", [] {}, 1, 0, 0, 5, false},
      {"earlier keys", oldKeys, 4, 2, 7, 5, false},
      {"record", [&] { Prefs::Set(kRecord, v2); }, 9, 1, 3, 1, false},
      {"both: the record wins, the earlier keys untouched", [&] { oldKeys(); Prefs::Set(kRecord, v2); }, 9, 1, 3, 1,
       false, true},
      {"broken record: earlier keys", [&] { oldKeys(); Prefs::Set(kRecord, "{\"level\":"); }, 4, 2, 7, 5, true},
      {"broken record alone: defaults", [] { Prefs::Set(kRecord, "[1,2]"); }, 1, 0, 0, 5, true},
      {"record without options: no slots",
       [] { Prefs::Set(kRecord, "{\"level\":2,\"count\":0,\"isFirstOpen\":false,\"killCount\":0,\"dataVersion\":1}"); },
       2, 0, 0, 0, false},
      {"empty earlier options: five empty slots",
       [&] { oldKeys(); Prefs::Set(kBase + "_OptionsDataArray", ""); }, 4, 2, 7, 5, false},
      {"unreadable earlier options: five empty slots",
       [&] { oldKeys(); Prefs::Set(kBase + "_OptionsDataArray", "{oops"); }, 4, 2, 7, 5, false},
  };
  for (const Case& c : cases) {
    // Each case starts from wiped prefs, or the record that the previous case left behind would
    // win over the earlier keys.
    engine::PlayerPrefs::DeleteAll();
    Prefs::LoadKeyTypeRegistry();
    c.save();
    // Loading overwrites the record, so its text is taken beforehand to compare with the copy that
    // is set aside.
    const std::string before = Prefs::Get(kRecord, "");
    Manager();
    const PetItem& cat = Cat();
    EXPECT_EQ(cat.Lv, c.level) << c.what;
    EXPECT_EQ(cat.Count, c.count) << c.what;
    EXPECT_EQ(cat.killCount, c.kills) << c.what;
    EXPECT_EQ(cat.optionDataWrapper.optionSlots.size(), c.slots) << c.what;
    EXPECT_TRUE(cat.useNewSaveSystem) << c.what;
    EXPECT_EQ(Prefs::HasKey(kBase + "_IsSet"), c.isSetKept) << c.what;
    EXPECT_EQ(Prefs::HasKey(kRecord + "_corrupt"), c.corruptKept) << c.what;
    if (c.corruptKept) {
      EXPECT_EQ(Prefs::Get(kRecord + "_corrupt", ""), before) << c.what;
    }
    // Every path leaves a readable record behind with the loaded values.
    const PetSaveData saved = PetJson::ReadSaveData(Prefs::Get(kRecord, ""));
    EXPECT_EQ(saved.level, c.level) << c.what;
    EXPECT_EQ(saved.killCount, c.kills) << c.what;
  }
}

TEST_F(PetItemTest, MigrationKeepsTheEarlierKeysButTheInDeckFlag) {
  // Only the level, the in-deck flag and the slot are saved here; the missing count and kills do
  // not stop the migration.
  Prefs::Set(kBase + "_Level", ObscuredInt(3));
  Prefs::Set(kBase + "_IsSet", true);
  Prefs::Set(kBase + "_SetSlot", 2);
  Manager();
  EXPECT_FALSE(Prefs::HasKey(kBase + "_IsSet"));
  EXPECT_TRUE(Prefs::HasKey(kBase + "_Level"));
  EXPECT_TRUE(Prefs::HasKey(kBase + "_SetSlot"));
  EXPECT_TRUE(Prefs::HasKey(kRecord));
  // Every species and grade has a record after the first load.
  for (int s = 0; s < 3; ++s)
    for (int g = 0; g < 10; ++g) EXPECT_TRUE(Prefs::HasKey(PetItem::NewSaveKey(s, g))) << s << "/" << g;
}

TEST_F(PetItemTest, OwnedOnlyWithALevelACopyOrTheFirstOpen) {
  Manager();
  PetItem& cat = Cat();
  EXPECT_FALSE(cat.IsOpen());
  // The three signs of ownership are tried one at a time: the level goes back to 1 before a copy
  // is added, and the copy is removed before the first open.
  cat.Lv = 2;
  EXPECT_TRUE(cat.IsOpen());
  cat.Lv = 1;
  cat.SetCount(1);
  EXPECT_TRUE(cat.IsOpen());
  cat.SetCount(0);
  cat.FirstPetOpen();
  EXPECT_TRUE(cat.IsOpen());
  EXPECT_TRUE(PetJson::ReadSaveData(Prefs::Get(kRecord, "")).isFirstOpen);
}

TEST_F(PetItemTest, AttackScalesWithLevelAndOnlyPositiveLevelsAreAdded) {
  Manager();
  PetItem& cat = Cat();  // grade C: starts at 7, +0.5 per level
  EXPECT_FLOAT_EQ(cat.Atk(), 7);
  int raised = 0;
  engine::GameObject* listener = engine::GameObject::Create("listener");
  cat.PetItemInitEvent->AddListener(listener, [&] { ++raised; });
  // Zero and negative amounts are ignored altogether: the level stays and no event is raised, so
  // raised is still 0.
  cat.AddLevel(0);
  cat.AddLevel(-1);
  EXPECT_EQ(cat.Lv, 1);
  EXPECT_EQ(raised, 0);
  cat.AddLevel(2);
  EXPECT_EQ(cat.Lv, 3);
  // Two levels above the first: 7 + 2 * 0.5 = 8.
  EXPECT_FLOAT_EQ(cat.Atk(), 8);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(PetJson::ReadSaveData(Prefs::Get(kRecord, "")).level, 3);
  // A destroyed listener is never called.
  engine::GameObject::Destroy(listener);
  // The tick lets the destruction go through before LevelUp, which would otherwise take raised to
  // 2.
  rt_->Tick();
  cat.LevelUp();
  EXPECT_EQ(raised, 1);
}

TEST_F(PetItemTest, SpareCopiesMergeIntoTheNextGrade) {
  struct Case {
    const char* what;
    int grade, copies, grades;
    int keeps, nextGains;
    bool merged;
  };
  // With 7 copies at 3 per merge, 7 / 3 gives 2 cats of the next grade and 1 copy stays. The event
  // comes once for the whole call, not once per cat gained. In the refused cases the copies stay
  // untouched.
  const Case cases[] = {
      {"7 copies, 3 per merge", 2, 7, 10, 1, 2, true},
      {"too few copies", 2, 2, 10, 2, 0, false},
      {"the top grade", 9, 7, 10, 7, 0, false},
      {"the last row of a short sheet", 4, 7, 5, 7, 0, false},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    Prefs::LoadKeyTypeRegistry();
    // The number of grades varies per case and must be in the table before Manager() builds the
    // cats. With 5 grades, grade 4 is the last row and has nothing to merge into, although higher
    // grades exist elsewhere.
    Species(3, c.grades);
    Manager();
    PetItem& cat = Cat(1, c.grade);
    cat.SetCount(c.copies);
    int merges = 0;
    cat.MergeEvent->AddListener(nullptr, [&] { ++merges; });
    cat.MergePet();
    EXPECT_EQ(cat.Count, c.keeps) << c.what;
    // For the two last-grade cases there is no next cat to look up, and Cat() would dereference a
    // failed find.
    if (c.grade + 1 < c.grades) {
      EXPECT_EQ(Cat(1, c.grade + 1).Count, c.nextGains) << c.what;
    }
    EXPECT_EQ(merges, c.merged ? 1 : 0) << c.what;
  }
}

TEST_F(PetItemTest, AKillCountsOneOrTwoWithTheBoosterAndIsSavedAndAnnounced) {
  auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  Manager();
  PetItem& cat = Cat();
  std::vector<int> heard;
  engine::GameObject* listener = engine::GameObject::Create("listener");
  pets->OnKillCountChanged.AddListener(listener, [&](int species) { heard.push_back(species); });
  cat.AddKillCount();
  EXPECT_EQ(cat.killCount, 1);
  // The end date lies far ahead, so the booster counts as running. The next kill adds 2, 1 + 2 =
  // 3, while the explicit 10 after it is added as it is, giving 13.
  shop->ShopServerData[ShopManager::kDoubleBooster] = {1, std::nullopt, "2999-01-01T00:00:00.0000000+09:00"};
  cat.AddKillCount();
  EXPECT_EQ(cat.killCount, 3);
  cat.AddKillCount(10);
  EXPECT_EQ(cat.killCount, 13);
  // One announcement per call, whatever the amount, and its value is the species, not the kill
  // count.
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 1}));
  // Kills are written to the earlier key as well as to the record, so both must agree.
  EXPECT_EQ(static_cast<int>(Prefs::Get(kBase + "_KillCount", ObscuredInt(0))), 13);
  EXPECT_EQ(PetJson::ReadSaveData(Prefs::Get(kRecord, "")).killCount, 13);
  engine::GameObject::Destroy(listener);
  rt_->Tick();
  cat.AddKillCount();
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PetItemTest, PowerIsAttackOverCoolTimeAndZeroWithoutACoolTime) {
  // Sheet 1 is species 1 and its rows are grades, so the two edits touch only cats (1, 0) and (1,
  // 1). The second would divide by zero if a missing cool time were not answered with 0.
  tables->entityNewCatList->sheets[1].list[0].startValue = 5;
  tables->entityNewCatList->sheets[1].list[1].coolTime = 0;
  Manager();
  EXPECT_DOUBLE_EQ(Cat(1, 0).GetPowerValue(), 3);  // (1 + 5) / 2 for a single-target cat
  EXPECT_DOUBLE_EQ(Cat(1, 1).GetPowerValue(), 0);
}
