/*
 * Checks how StatData gathers the hero's stats from growth, equipment, class, costume, ad and ring
 * sources and combines them. The tests write straight into the managers of the combat scene, call
 * Init, which copies source values into the per-stat structs, and then read the getters. A few
 * results look at their source when the getter runs instead, such as the angel ring's state, and
 * the tests pin down which do. The last fixture leaves the combat scene out and formats a stat
 * line from the StatData held by the loaded DataSoManager asset.
 */
#include "combat/StatData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/GetStat.h"
#include "engine/base/Log.h"
#include "foundation/DataSoManager.h"
#include "foundation/tables/TableManager.h"
#include "tests/combat/CombatTestScene.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "ui/LocalizationManager.h"

namespace {

using ES = Dev::EStatType;

// Adds nothing of its own: the managers the tests write to and helpers such as Growth, NoGrowth
// and SetAngelRingTime are inherited through CombatScene.
class StatDataTest : public CombatScene {};

TEST_F(StatDataTest, GrowthScalesAdditivelyFromLevelTwo) {
  // Level 5 gives 2 x (10 + 4 x 3) = 44. Level 0 must give the level 1 value of 20, not the 14
  // that the formula would yield with lv - 1 = -1.
  struct Case {
    int lv;
    float expected;  // per 2 x (start 10 + (lv - 1) x 3) from level 2
  } cases[] = {{0, 20}, {1, 20}, {2, 26}, {5, 44}};
  for (const Case& c : cases) {
    Growth(ES::Atk, 10, 3, c.lv, 2);
    EXPECT_FLOAT_EQ(GetStat::GetGrowthStatValue(ES::Atk), c.expected) << "lv " << c.lv;
  }
  // The capture has to exist before the call, since the None type reports itself only through this
  // message and a plain 0.
  engine::LogCapture log;
  EXPECT_EQ(GetStat::GetTGrowthStatValue(Dev::TStatType::None), 0);
  EXPECT_TRUE(log.Contains("[TGrowth] statType == None 호출됨"));
}

TEST_F(StatDataTest, NoSourceGivesTheNeutralResults) {
  NoGrowth();
  StatData stats;
  stats.Init();
  // With no source at all, sums come out as 0 and factors as 1, so that multiplying by them
  // changes nothing.
  EXPECT_EQ(stats.atkData.GetDefaultAtk(), BigDouble(0));
  EXPECT_FLOAT_EQ(stats.atkSpdData.GetAtkSpd(), 1);
  EXPECT_EQ(stats.hpData.GetHp(), BigDouble(0));
  EXPECT_FLOAT_EQ(stats.luckyBoxStruct.GetLuckyBox(), 1);
  EXPECT_DOUBLE_EQ(stats.idleRewardTimeStruct.GetIdleRewardTime(), 120);
  EXPECT_EQ(stats.goldObtainStruct.GetGoldObtain(), BigDouble(0));
  // Without a gold stone the stone's -1 joins the gold bonus while the angel ring runs, as the ring reports it.
  rings->stoneData.clear();
  stats.Init();
  // The ring starts after the last Init, yet the next getter call already includes the -1.
  SetAngelRingTime(true);
  EXPECT_EQ(stats.goldObtainStruct.GetGoldObtain(), BigDouble(-1));
  EXPECT_EQ(stats.goldObtainStruct.stoneGoldObtainRatio, BigDouble(-1));
}

TEST_F(StatDataTest, CombinedResultsCompoundTheirParts) {
  NoGrowth();
  Growth(ES::Atk, 100, 0, 1);
  Growth(ES::MaxHP, 1000, 0, 1);
  // The sources use different scales: equipment and class values are whole percents (10 means x
  // 1.1, 50 means x 1.5), while the costume's is a fraction.
  equips->equipItemStatData->data[Dev::EquipItemEstatType::Atk] = 10;
  equips->equipItemStatData->data[Dev::EquipItemEstatType::MaxHP] = 10;
  classes->totalStatTypeCounts[Dev::ClassStatType::HpRatio] = 50;
  costumes->totalStats[Dev::CostumeStatType::HpRatio] = 0.2f;  // fractions: 20 %
  StatData stats;
  stats.Init();
  // Only growth and equipment feed attack here: 100 x 1.1 = 110.
  EXPECT_NEAR(stats.atkData.GetDefaultAtk().ToDouble(), 110, 1e-9);
  // 1000 x 1.1, then x 1.5 (class) and x 1.2 (costume) one after another.
  EXPECT_NEAR(stats.hpData.GetHp().ToDouble(), 1000 * 1.1 * 1.5 * 1.2, 1e-6);
  // The ratio adds its sources where GetHp compounds them: 10 + 50 + 20 = 80, times 100 is 8000,
  // although the health above grew by a factor of 1.98.
  EXPECT_NEAR(stats.hpData.GetHpRatio().ToDouble(), (10 + 50 + 20) * 100, 1e-3);
}

TEST_F(StatDataTest, ASourceChangeIsStaleUntilInitWhichTellsTheLabels) {
  Growth(ES::Atk, 100, 0, 1);
  std::vector<std::string> raised;
  bus_->event_EStatInfoReceiver.AddListener(nullptr, [&] { raised.push_back("EStat"); });
  bus_->event_ArtifactsInfoReceiver.AddListener(nullptr, [&] { raised.push_back("Artifacts"); });
  StatData stats;
  stats.Init();
  // Changes the source only. The struct keeps the 100 copied by the first Init until the second
  // one runs.
  Growth(ES::Atk, 300, 0, 1);
  EXPECT_EQ(stats.atkData.growthAtk, BigDouble(100));
  stats.Init();
  EXPECT_EQ(stats.atkData.growthAtk, BigDouble(300));
  // Each Init raises EStat and then Artifacts. Four entries for two Inits also show that changing
  // the growth raised neither event by itself.
  EXPECT_EQ(raised, (std::vector<std::string>{"EStat", "Artifacts", "EStat", "Artifacts"}));
}

TEST_F(StatDataTest, AdBuffsCountOnlyWhileTheyRun) {
  tables->entityAd = std::make_shared<Entity_Ad>();
  Entity_Ad::Sheet sheet;
  // The order of the rows decides which buff gets which ratio: 0.1 goes to gold, 0.2 to attack and
  // 0.3 to defence, read back below as 10, 20 and 30.
  for (float ratio : {0.1f, 0.2f, 0.3f}) {
    Entity_Ad::Param p;
    p.addRatio = ratio;
    sheet.list.push_back(p);
  }
  tables->entityAd->sheets = {sheet};
  tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
  tables->entityGlobalConfig->keyValueManager.AddData("angelAllBuffValue", ValueType::Float, "7");
  // The tables are in place before the ad manager gets its ticks to initialize. The loop is
  // bounded, so a manager that never gets ready fails the assertion instead of hanging the test.
  for (int i = 0; i < 100 && !ads->isInit; ++i) rt_->Tick();
  ASSERT_TRUE(ads->isInit);
  StatData stats;
  stats.Init();
  EXPECT_EQ(stats.atkData.adAtkUpRatio, BigDouble(0));
  // Sets the running flag directly, without starting a countdown. Init picks up a buff's ratio
  // only while this flag is set.
  for (AdData& d : ads->AdDatas) d.isAdTime = true;
  stats.Init();
  EXPECT_NEAR(stats.goldObtainStruct.adGoldUpRatio.ToDouble(), 10, 1e-4);
  EXPECT_NEAR(stats.atkData.adAtkUpRatio.ToDouble(), 20, 1e-4);
  EXPECT_NEAR(stats.defData.adDefUpRatio, 30, 1e-4);
  ads->isAngelAllBuff = true;
  // The all-buff value is added to the attack buff's own percentage, 20 + 7 = 27, and does not
  // multiply it.
  stats.Init();
  EXPECT_NEAR(stats.atkData.adAtkUpRatio.ToDouble(), 27, 1e-4);
}

TEST_F(StatDataTest, LuckyBoxAndGoldStoneFollowTheAngelRingAtCallTime) {
  tables->entityRingList = std::make_shared<Entity_RingList>();
  for (int s = 0; s < 4; ++s) {
    Entity_RingList::Sheet sheet;
    Entity_RingList::Param p;
    p.startValue = 0.5f;  // 50 % at level 1
    sheet.list.push_back(p);
    tables->entityRingList->sheets.push_back(sheet);
  }
  // Builds the stones after the ring table is filled, so that they carry the 0.5 set above.
  rings->InitStones();
  StatData stats;
  stats.Init();
  // Taken while the ring is off, so the difference below is the stone's share alone.
  const BigDouble before = stats.goldObtainStruct.GetGoldObtain();
  EXPECT_FLOAT_EQ(stats.luckyBoxStruct.GetLuckyBox(), stats.luckyBoxStruct.GetOnlyLuckyBox());
  SetAngelRingTime(true);  // no Init: read at call time
  // The stone's 0.5 enters the gold bonus as 50 added percentage points. The lucky box uses the
  // same 0.5 as a factor of 1.5.
  EXPECT_NEAR((stats.goldObtainStruct.GetGoldObtain() - before).ToDouble(), 50, 1e-4);
  EXPECT_FLOAT_EQ(stats.luckyBoxStruct.GetLuckyBox(), stats.luckyBoxStruct.GetOnlyLuckyBox() * 1.5f);
  EXPECT_TRUE(stats.goldObtainStruct.GetGoldObtainData()->IsAngeling);
}

TEST_F(StatDataTest, ChangeSummariesListOnlyWhatChangedSinceTheLastCall) {
  StatData stats;
  stats.Init();
  auto next = EquipItemStatData::Empty();
  next->data[Dev::EquipItemEstatType::Atk] = 12.5f;
  next->data[Dev::EquipItemEstatType::Def] = -2;
  // Replaces the whole table after Init, so the summary has the earlier values to compare with.
  equips->equipItemStatData = next;
  // A rise gets the StatusUp sprite and a fall StatusDown, with two decimals. The call also
  // records the new values, which is why the same call right after it returns an empty string.
  EXPECT_EQ(stats.equipData.GetData(),
            "<sprite name=Atk> 공격 : <sprite name=StatusUp> 12.50%\n"
            "<sprite name=Def> 방어 : <sprite name=StatusDown> -2.00%\n");
  EXPECT_EQ(stats.equipData.GetData(), "");
  // Edited in place, in the same container as before, so the summary must hold its own copy of the
  // old values to notice the change.
  classes->totalStatTypeCounts[Dev::ClassStatType::GoldObtain] = 3;
  EXPECT_EQ(stats.classStatData.GetData(), "골드 획득량 증가 : +3.00%\n");
  EXPECT_EQ(stats.classStatData.GetData(), "");
}

TEST_F(StatDataTest, ScoutTimeRereadsTheConfigurationWhileItIsNotPositive) {
  tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
  StatData stats;
  {
    engine::LogCapture quiet;
    stats.Init();
    EXPECT_FLOAT_EQ(stats.scoutTimeStruct.GetScoutTime(), 0);
  }
  // No Init follows. The stored 0 is not positive, so the getter looks the key up again and finds
  // 600.
  tables->entityGlobalConfig->keyValueManager.AddData("ScoutTime", ValueType::Float, "600");
  EXPECT_FLOAT_EQ(stats.scoutTimeStruct.GetScoutTime(), 600);
}

// The stat information line reads the hero's growth part and the stat's localized name.
class FormatEStatTypeInfoTest : public GameDeviceFixture {
 protected:
  // The StatData written by the test belongs to the asset that Load returns, and the current
  // localization store is global too. Both are put back so that their values do not reach later
  // tests.
  void TearDown() override {
    *DataSoManager::Load(DataSoManager::kPath)->StatData = StatData();
    LocalizationManager::SetCurrent(nullptr);
    GameDeviceFixture::TearDown();
  }
};

TEST_F(FormatEStatTypeInfoTest, NameLeftAndTheGrowthValueRightWithItsDecimals) {
  TableManager* tables = AddTables();
  tables->entityGrowth = std::make_shared<Entity_Growth>();
  Entity_Growth::Sheet sheet;
  // Only the attack and attack speed names get a localized entry below; the test formats no line
  // for the other two.
  for (const char* key : {"stat_atk", "stat_hp", "stat_def", "stat_atkspd"}) {
    Entity_Growth::Param row;
    row.nameKey = key;
    sheet.list.push_back(row);
  }
  tables->entityGrowth->sheets = {sheet};
  auto store = std::make_shared<LocalizationManager>();
  store->AddEntry("stat_atk", "공격력", "Attack");
  store->AddEntry("stat_atkspd", "공격속도", "Attack Speed");
  LocalizationManager::SetCurrent(store);
  StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  // Attack is shown rounded to a whole number, 1234.6 as 1235, and attack speed with three
  // decimals and a percent sign, 1.23456 as 1.235%.
  stats.atkData.growthAtk = 1234.6;
  stats.atkSpdData._growthAtkSpd = 1.23456f;
  // The zero line height before the break lets the right-aligned value share a line with the
  // left-aligned name.
  EXPECT_EQ(StatData::FormatEStatTypeInfo(Dev::EStatType::Atk),
            "<align=\"left\">공격력<line-height=0%>\n<align=\"right\"><color=#00F52E>1235</color>");
  // Switches the store that is already current, so the next call must look the name up afresh.
  store->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(StatData::FormatEStatTypeInfo(Dev::EStatType::AtkSpd),
            "<align=\"left\">Attack Speed<line-height=0%>\n<align=\"right\"><color=#00F52E>1.235%</color>");
  engine::LogCapture log;
  // A type without a case still gives a complete line with N/A as its value, and reports itself in
  // the log.
  EXPECT_NE(StatData::FormatEStatTypeInfo(Dev::EStatType::None).find("N/A</color>"), std::string::npos);
  EXPECT_TRUE(log.Contains("FormatHelper: Unhandled EStatType: None"));
}

}  // namespace
