/*
 * Covers the lookups that tables build on top of their rows: by name, type, group or product id,
 * plus texts that depend on the language and reward lists packed into strings. Tables are filled
 * by hand with a few rows, often with a deliberate duplicate, so that the test shows which row
 * wins. Where a lookup builds a dictionary on first use, captured log lines reveal how often it
 * was built and what it skipped.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "foundation/tables/ArtifactValue.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/RewardTables.h"
#include "foundation/tables/ShopTables.h"
#include "foundation/tables/StageTables.h"
#include "foundation/tables/TableLanguage.h"

namespace {

// Sets the language for one block. The destructor puts an empty source back, so the choice does
// not reach later reads or tests.
struct English {
  explicit English(bool on) { TableLanguage::SetSource([on] { return on; }); }
  ~English() { TableLanguage::SetSource({}); }
};

TEST(StageTable, SheetByStageTypeIgnoresCase) {
  Entity_Stage t;
  for (const char* n : {"Normal", "BOSSSTAGE", "dungeongold"}) t.sheets.push_back({n, {}});
  struct Case {
    const char* name;
    // Points into t.sheets, which is why all sheets are added before this array is built: a later
    // push_back could move them.
    const Entity_Stage::Sheet* sheet;
  } cases[] = {{"Normal", &t.sheets[0]}, {"BossStage", &t.sheets[1]}, {"DungeonGold", &t.sheets[2]}, {"DungeonCandy", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(t.GetSheet(c.name), c.sheet) << c.name;
  EXPECT_EQ(t.GetSheet(4), &t.sheets[2]);  // DungeonGold
  // A number that is no stage type gives null, as an unknown name does.
  EXPECT_EQ(t.GetSheet(99), nullptr);
}

TEST(MonsterTable, LaterRowOfAKeyWinsAndEmptyTablesFindNothing) {
  Entity_monster t;
  // The second row has an empty key and must stay out of the index, though its other columns are
  // filled.
  t.sheets.push_back({"A", {{"Mob_A", 1, 2, "a", 1}, {"", 9, 9, "", 9}}});
  t.sheets.push_back({"B", {{"Mob_A", 3, 4, "a2", 2}}});
  ASSERT_NE(t.GetMonsterData("Mob_A"), nullptr);
  // Sheet A gives 2 for this key and sheet B gives 4, so 4 shows that the later sheet replaced the
  // earlier.
  EXPECT_EQ(t.GetMonsterData("Mob_A")->MaxSpd, 4);
  EXPECT_EQ(t.GetMonsterData(""), nullptr);
  EXPECT_EQ(t.GetMonsterData("Mob_B"), nullptr);
  Entity_monster unnamed;
  unnamed.sheets.push_back({"A", {{"", 1, 2, "", 1}}});
  EXPECT_EQ(unnamed.GetMonsterData("Mob_A"), nullptr);
  EXPECT_TRUE(unnamed.Monsters().empty());
}

TEST(CutsceneTable, GroupLinesFromEverySheetInOrder) {
  Entity_DialogueCutscene t;
  // The fifth value is the group and the last one the position inside it. Group 1 has b at 2 and a
  // at 0 here and c at 1 in the next sheet, which sorts to "acb" across both.
  t.sheets.push_back({"One", {{0, 0, "b", "", 1, 2}, {1, 0, "x", "", 2, 0}, {2, 1, "a", "", 1, 0}}});
  t.sheets.push_back({"Two", {{3, 1, "c", "", 1, 1}}});
  std::string order;
  for (const DialogueData& d : t.GetDialogueDataByGroup(1)) order += d.text;
  EXPECT_EQ(order, "acb");
  EXPECT_TRUE(t.GetDialogueDataByGroup(7).empty());
  EXPECT_EQ(t.GetSheetByName("Two"), &t.sheets[1]);
  // Unlike the stage lookup, this one is case-sensitive.
  EXPECT_EQ(t.GetSheetByName("two"), nullptr);
}

TEST(ArtifactTables, FirstRowOfATypeAndValueLookups) {
  Entity_Artifacts t;
  Entity_Artifacts::Sheet s;
  s.name = "Artifacts";
  // The second value is the type. Type 0 appears twice, and the 9s in its later row would show up
  // in the results if that row were ever used.
  s.list = {{"Atk", 0, "", "", 0.5f, 0.25f, 0, 0, 0, 1}, {"Gold", 4, "", "", 0, 0.5f, 0, 0, 0, 1}, {"Atk2", 0, "", "", 9, 9, 0, 0, 0, 1}};
  t.sheets.push_back(s);
  EXPECT_EQ(t.sheets[0].FindIndex(0), 0);
  EXPECT_EQ(t.sheets[0].FindIndex(4), 1);
  EXPECT_EQ(t.sheets[0].FindIndex(7), -1);
  EXPECT_EQ(t.sheets[0].TryGetParam(7), nullptr);
  // Type 0 is at level 2 and type 4 at level 3, so type 4 gives (0.5 x 3 + 0) x 100 = 150.
  std::vector<ArtifactData> levels = {{0, 0, 2}, {1, 4, 3}};
  struct Case {
    int type;
    const Entity_Artifacts* table;
    const std::vector<ArtifactData>* datas;
    float value;
  } cases[] = {
      {0, &t, &levels, 100.0f},  // (0.25 x 2 + 0.5) x 100
      {4, &t, &levels, 150.0f},
      {7, &t, &levels, 0},       // no row of that type
      {0, nullptr, &levels, 0},  // no table
      {0, &t, nullptr, 0},       // no upgrade manager
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GetArtifactData::GetArtifactValue(c.type, c.table, c.datas), c.value) << c.type;
  // The cache follows a change in the row count.
  t.sheets[0].list.erase(t.sheets[0].list.begin());
  // With the first row gone the list is Gold, Atk2. Type 0 is now found at 1, where an index kept
  // from before would still answer 0.
  EXPECT_EQ(t.sheets[0].FindIndex(0), 1);
}

TEST(CostumeTable, FirstStatEntryAndFirstProductPriceWin) {
  Entity_Costumes t;
  Entity_Costumes::Param a;
  a.productID = "cha_costume_1001";
  a.priceValue = 300;
  // Stat 0 is listed twice: its first value 0.1 stays, and the dictionary ends up with two keys, 0
  // and 2.
  a.stat01Entries = {{0, 0.1f}, {0, 0.5f}, {2, 0.2f}};
  Entity_Costumes::Param b = a;
  b.priceValue = 999;
  t.sheets.push_back({"Character", {a}});
  // The second row has no product id and must not become an entry, so the price dictionary keeps a
  // size of 1.
  t.sheets.push_back({"Weapon", {b, Entity_Costumes::Param{}}});
  EXPECT_FLOAT_EQ(t.sheets[0].list[0].Stat01Dictionary().at(0), 0.1f);
  EXPECT_EQ(t.sheets[0].list[0].Stat01Dictionary().size(), 2u);
  engine::LogCapture log;
  EXPECT_EQ(t.ProductPrices().at("cha_costume_1001"), 300);
  EXPECT_EQ(t.ProductPrices().size(), 1u);
  // Prices were read twice but the duplicate is reported once, so the second read used the
  // finished dictionary.
  EXPECT_EQ(log.Count("Duplicate productID found: cha_costume_1001"), 1u);
}

TEST(MissionTable, ContentTypeIndexFirstRowAndMissingType) {
  Entity_Mission t;
  Entity_Mission::Param shop1, shop2, none;
  shop1.index = 7;
  shop1.contentType = 20;  // Shop
  shop2.index = 9;
  shop2.contentType = 20;
  none.contentType = 28;
  t.sheets.push_back({"Mission", {none, shop1, shop2}});
  // The index does not exist until the first lookup builds it.
  EXPECT_EQ(t.ContentTypeToIndexDict(), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(t.GetMissionIndexByContentType(20), 7);
  // The repeated call must not build the index again, or the duplicate message below would be
  // logged twice.
  EXPECT_EQ(t.GetMissionIndexByContentType(20), 7);
  EXPECT_EQ(log.Count("중복된 ContentType: Shop (기존 Index: 7, 새 Index: 9)"), 1u);
  // A row of type 28 is in the table, yet the lookup gives no index for it and logs an error.
  EXPECT_EQ(t.GetMissionIndexByContentType(28), std::nullopt);
  EXPECT_TRUE(log.Contains("해당 ContentType(None)에 대응되는 미션 인덱스가 없습니다. 테이블 버그임"));
}

TEST(ShopTable, DuplicateIdsKeepTheFirstTabAndEmptyDictionariesRebuild) {
  Entity_ShopPackage t;
  Entity_ShopPackage::Param a, b;
  a.productId = b.productId = "gem_300";
  a.priceWon = 1200;
  b.priceWon = 5000;
  a.consumableType = 0;
  b.consumableType = 2;
  t.sheets.push_back({"Gem", {a}});
  t.sheets.push_back({"Other", {b}});
  engine::LogCapture log;
  EXPECT_EQ(t.ProductPrices().at("gem_300"), 1200);
  EXPECT_EQ(t.ProductConsumableTypes().at("gem_300"), 0);
  // Prices and consumable types are separate dictionaries, and each reports the duplicate when it
  // is built: two messages for one repeated id.
  EXPECT_EQ(log.Count("[Entity_ShopPackage] Duplicate ProductId found: gem_300. Skipping duplicate entry."), 2u);
  EXPECT_TRUE(log.Contains("[Entity_ShopPackage] ProductPrices dictionary initialized with 1 entries."));

  Entity_ShopPackage empty;
  empty.sheets.push_back({"Daily", {Entity_ShopPackage::Param{}}});
  log.Clear();
  EXPECT_TRUE(empty.ProductPrices().empty());
  EXPECT_TRUE(empty.ProductPrices().empty());
  // An empty dictionary counts as not built yet, so both reads build it again and log. The only
  // row has no product id and adds nothing.
  EXPECT_EQ(log.Count("[Entity_ShopPackage] ProductPrices dictionary initialized with 0 entries."), 2u);
}

TEST(RowTexts, LanguageSwitchShowsOnTheNextRead) {
  Entity_RewardDesc desc;
  // Both rows are of type 0, so the second one's texts must not appear in either language.
  desc.sheets.push_back({"D", {{0, "Gold", "골드", "Gold coins", 0}, {1, "Gold2", "두번째", "second", 0}}});
  Entity_Costumes::Param costume;
  costume.kname = "숲의 사냥꾼";
  costume.ename = "Forest Hunter";
  Entity_Mission::Param mission;
  mission.missionDesc = "몬스터 처치";
  mission.missionDescEn = "Defeat monsters";
  Entity_Achievement::Param ach;
  ach.kname = "사냥의 달인";
  ach.achievementDescEn = "Defeat monsters";
  {
    English en(false);
    EXPECT_EQ(desc.GetDesc(0), "골드");
    EXPECT_EQ(costume.Kname(), "숲의 사냥꾼");
    EXPECT_EQ(mission.MissionDesc(), "몬스터 처치");
    EXPECT_EQ(ach.Kname(), "사냥의 달인");
  }
  {
    // The same row objects are read again without reloading, so the language has to be looked up
    // at each read and not stored with the row.
    English en(true);
    EXPECT_EQ(desc.GetDesc(0), "Gold coins");  // the first row of the type
    EXPECT_EQ(costume.Kname(), "Forest Hunter");
    EXPECT_EQ(mission.MissionDesc(), "Defeat monsters");
    EXPECT_EQ(ach.Kname(), "Defeat monsters");
  }
  engine::LogCapture log;
  EXPECT_EQ(desc.GetDesc(5), std::nullopt);
  EXPECT_TRUE(log.Contains("reward type 5"));
}

TEST(RewardTexts, ContentBuildParsesRewardLists) {
  Entity_chapterReward::Param ch;
  ch.reward = R"([{"type":1,"count":100,"itemName":"Box"},{"type":0,"count":5,"itemName":""}])";
  ch.lvreward = "not json";
  engine::LogCapture log;
  ch.ParseReward();
  ch.ParseLvReward();
  // The list holds two rewards and this field takes the first, count 100 and not 5.
  EXPECT_EQ(ch.chaterReward.count, 100);
  EXPECT_EQ(ch.chaterReward.itemName, "Box");
  EXPECT_TRUE(ch.lvRewardList.empty());
  EXPECT_TRUE(log.Contains("LvReward 파싱 실패: "));
  EXPECT_TRUE(log.Contains("\n원본: not json"));

  Entity_CollPet::Param coll;
  // Each pair is split at the colon into two parallel lists: 0:1 and 3:4 give {0, 3} and {1, 4}.
  // The space after the comma is accepted.
  coll.catList = "0:1, 3:4";
  EXPECT_TRUE(coll.ParseCatList());
  EXPECT_EQ(coll.callPetData.PetGroupType, (std::vector<int>{0, 3}));
  EXPECT_EQ(coll.callPetData.PetGradeType, (std::vector<int>{1, 4}));
  coll.catList = "0:1,x";
  EXPECT_FALSE(coll.ParseCatList());
  // One malformed pair voids the whole list: neither the valid 0:1 before it nor the result of the
  // earlier parse remains.
  EXPECT_TRUE(coll.callPetData.PetGroupType.empty());

  Entity_Attendance::Param day;
  day.reward = R"([{"type":2,"count":10},{"type":1,"count":5}])";
  day.ParseReward();
  EXPECT_EQ(day.dailyReward.type, 2);
  EXPECT_EQ(day.dailyReward.count, 10);
}

}  // namespace
