// The equipment model: a first start, stat values by level, the saved JSON and its round trip, missing
// stats, the grade-text fallback and an unreadable levels text.

#include <gtest/gtest.h>

#include "foundation/ObscuredPrefsManager.h"
#include "growth/EquipManager.h"
#include "growth/EquipTableResolver.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {
using ES = Dev::EquipItemEstatType;
using Grade = Dev::EquipItemGradeType;

// Checks how equipped items turn into saved text and stat totals, using a hand-made table with a
// single sheet for the sword. SetUp fills that table and then adds the manager, and Ready runs
// frames until the manager has loaded, so a test that needs earlier saves writes them before
// calling Ready. Tests hand a drawn item to Equip, then read the totals held by the manager and
// the three preference keys of the slot. The last test skips the manager and asks the table lookup
// directly.
class EquipmentTest : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    tables = AddTables();
    // The sword sheet: grade E carries Atk (start 1.5, +0.5 a level); grade B's row carries the wrong grade
    // value but the right grade text, and MaxHP.
    tables->entityEquipItem = std::make_shared<Entity_EquipItem>();
    Entity_EquipItem::Sheet sword;
    // Lower case on purpose: the sword slot saves under ItemSword, yet its lookup has to find this
    // sheet.
    sword.name = "itemsword";
    Entity_EquipItem::Param e;
    e.grade = "E";
    e.equipItemGradeType = static_cast<int>(Grade::E);
    e.equipStatData = {{static_cast<int>(ES::Atk), 1.5f, 0.5f, 0, 0}};
    Entity_EquipItem::Param b;
    b.grade = "b";
    b.equipItemGradeType = 99;
    b.equipStatData = {{static_cast<int>(ES::MaxHP), 2, 1, 0, 0}};
    sword.list = {e, b};
    tables->entityEquipItem->sheets.push_back(sword);
    // The manager comes after the table is filled, so the rows are there by the time it loads.
    equips = engine::GameObject::Create("Equip")->AddComponent<EquipManager>();
  }
  EquipItem Drawn(Dev::EquipType type, Grade grade, std::map<ES, int> levels) {
    EquipItem item;
    item.equipItemType = type;
    item.equipItemGradeType = grade;
    // The values map stays empty. Equip has to work the values out from the levels and the table
    // row.
    item.equipItemStatData = std::make_shared<EquipItemStatData>(std::map<ES, float>{}, std::move(levels));
    return item;
  }
  void Ready() {
    // Stops at the first frame that finds the manager ready, and gives up after 80.
    for (int i = 0; i < 80 && !equips->isInit; ++i) rt_->Tick();
    ASSERT_TRUE(equips->isInit);
  }

  TableManager* tables = nullptr;
  EquipManager* equips = nullptr;
};

TEST_F(EquipmentTest, AFirstStartWritesSevenEmptyGradesOnlyAndEveryTotalIsZero) {
  Ready();
  ASSERT_EQ(equips->equipItem.size(), 7u);
  for (const char* slot : {"ItemSword", "ItemHat", "ItemRobe", "ItemTop", "ItemBottom", "ItemGloves", "ItemShoes"}) {
    // An empty slot saves 15 as its grade. Its two text keys stay absent until an item is equipped
    // there, so a reader must cope with a grade that has no texts beside it.
    EXPECT_EQ(ObscuredPrefsManager::Get<int>(slot, 0), 15) << slot;
    EXPECT_FALSE(ObscuredPrefsManager::HasKey(std::string(slot) + "_Data")) << slot;
    EXPECT_FALSE(ObscuredPrefsManager::HasKey(std::string(slot) + "_LvKeyData")) << slot;
  }
  for (const auto& [stat, value] : equips->equipItemStatData->data) EXPECT_EQ(value, 0) << EnumToString(stat);
  EXPECT_EQ(equips->equipItemStatData->data.size(), 13u);
  const ItemLevels levels = equips->GetMyItemLevels();
  for (int grade : {levels.sword, levels.hat, levels.robe, levels.top, levels.bottom, levels.gloves, levels.shoes})
    EXPECT_EQ(grade, 15);
}

// The value is (start + step x (level - 1)) x 100, with level 0 counted as level 1. Level 5 gives
// (1.5 + 0.5 x 4) x 100 = 350.
TEST_F(EquipmentTest, LevelsZeroOneAndTwoGiveStartStartAndStartPlusOneStep) {
  Ready();
  for (auto [lv, expected] : std::vector<std::pair<int, float>>{{0, 150}, {1, 150}, {2, 200}, {5, 350}}) {
    // Each pass equips into the same slot, so the new sword must replace the old one in the
    // totals. If they added up, the second pass would read 300 instead of 150.
    equips->Equip(Drawn(Dev::EquipType::ItemSword, Grade::E, {{ES::Atk, lv}, {ES::Def, 3}}));
    EXPECT_FLOAT_EQ(equips->equipItemStatData->data[ES::Atk], expected) << lv;
    EXPECT_FLOAT_EQ(equips->equipItemStatData->data[ES::Def], 0) << "a stat its grade row lacks";
    // The level of a stat without table data is still kept, although it adds no value.
    EXPECT_EQ(equips->equipItemStatData->keyValue[ES::Def], 3);
  }
  EXPECT_EQ(equips->GetMyItemLevels().sword, static_cast<int>(Grade::E));
}

TEST_F(EquipmentTest, TheSavedJsonHasNoSpacesStatNamesAndShortestFloatsAndReadsBack) {
  Ready();
  equips->Equip(Drawn(Dev::EquipType::ItemSword, Grade::E, {{ES::Atk, 2}}));
  const std::string values = ObscuredPrefsManager::Get("ItemSword_Data", "");
  const std::string levels = ObscuredPrefsManager::Get("ItemSword_LvKeyData", "");
  // The 26 characters run up to the quote that opens the third name. MaxHP was not drawn, so its
  // 0.0 shows that undrawn stats are written too and that whole floats keep one decimal.
  EXPECT_EQ(values.substr(0, 26), "{\"Atk\":200.0,\"MaxHP\":0.0,\"");
  EXPECT_EQ(values.find(' '), std::string::npos);
  EXPECT_EQ(levels.substr(0, 20), "{\"Atk\":2,\"MaxHP\":0,\"");
  EXPECT_EQ(EquipItem::ValuesJson({{ES::Atk, 0.1f}, {ES::Def, 1e20f}, {ES::Evade, -2.5f}}),
            "{\"Atk\":0.1,\"Def\":1e+20,\"Evade\":-2.5}");
  // A new start reads the slot back: the grade, the levels and the values rebuilt from them.
  EquipManager* again = engine::GameObject::Create("Again")->AddComponent<EquipManager>();
  // The second manager is driven by hand: slots are loaded from the preferences first, and only
  // then can the totals be summed from them.
  again->LoadItems();
  again->EquipItemAllData();
  EXPECT_EQ(again->equipItem[0].equipItemGradeType, Grade::E);
  EXPECT_EQ(again->equipItem[0].equipItemStatData->keyValue[ES::Atk], 2);
  EXPECT_FLOAT_EQ(again->equipItemStatData->data[ES::Atk], 200);
  EXPECT_EQ(again->equipItem[1].equipItemGradeType, Grade::None);
}

TEST_F(EquipmentTest, MissingStatsLoadAtZeroAndAnUnreadableLevelsTextKeepsTheGradeAndTheText) {
  // These saves must be in place before Ready, because the manager reads them while its frames
  // run.
  ObscuredPrefsManager::Set<int>("ItemSword", static_cast<int>(Grade::E));
  ObscuredPrefsManager::Set("ItemSword_LvKeyData", "{\"Atk\":3,\"Nonsense\":9}");
  ObscuredPrefsManager::Set<int>("ItemHat", static_cast<int>(Grade::E));
  ObscuredPrefsManager::Set("ItemHat_LvKeyData", "{not json");
  engine::LogCapture log;
  Ready();
  const EquipItem& sword = equips->equipItem[0];
  EXPECT_EQ(sword.equipItemStatData->keyValue.size(), 13u);
  // The unknown name in the text is skipped and the known one survives: level 3 gives (1.5 + 0.5 x
  // 2) x 100 = 250.
  EXPECT_EQ(sword.equipItemStatData->keyValue.at(ES::Atk), 3);
  EXPECT_EQ(sword.equipItemStatData->keyValue.at(ES::Evade), 0);
  EXPECT_FLOAT_EQ(sword.equipItemStatData->data.at(ES::Atk), 250);
  const EquipItem& hat = equips->equipItem[1];
  EXPECT_EQ(hat.equipItemGradeType, Grade::E);
  for (const auto& [stat, level] : hat.equipItemStatData->keyValue) EXPECT_EQ(level, 0);
  EXPECT_EQ(log.Count("ItemHat_LvKeyData"), 1);
  // Loading must not write the zero levels back, or the player's text would be lost.
  EXPECT_EQ(ObscuredPrefsManager::Get("ItemHat_LvKeyData", ""), "{not json");
}

TEST_F(EquipmentTest, AGradeRowIsFoundByItsTextWhenItsValueDiffersAndMissingPartsGiveNothing) {
  EquipTableResolver::EquipStatMeta meta;
  // The row's value 99 does not match grade B, so the row is found by its text, again regardless
  // of case.
  EXPECT_TRUE(EquipTableResolver::TryGetStatMeta(Dev::EquipType::ItemSword, Grade::B, ES::MaxHP, meta));
  EXPECT_FLOAT_EQ(meta.startValue, 2);
  EXPECT_FLOAT_EQ(meta.levelUpValue, 1);
  EXPECT_FALSE(EquipTableResolver::TryGetStatMeta(Dev::EquipType::ItemSword, Grade::B, ES::Atk, meta));
  // A miss also clears the result. Without that, the 2 from the lookup above would still be here.
  EXPECT_FLOAT_EQ(meta.startValue, 0);
  // From here each miss happens one step earlier: no row for the grade, no sheet for the slot, and
  // last no table at all.
  EXPECT_FALSE(EquipTableResolver::TryGetStatMeta(Dev::EquipType::ItemSword, Grade::S, ES::Atk, meta));
  EXPECT_FALSE(EquipTableResolver::TryGetStatMeta(Dev::EquipType::ItemHat, Grade::E, ES::Atk, meta));
  tables->entityEquipItem.reset();
  EXPECT_FALSE(EquipTableResolver::TryGetStatMeta(Dev::EquipType::ItemSword, Grade::E, ES::Atk, meta));
}
}  // namespace
