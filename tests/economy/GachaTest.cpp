// The draws: the weighted outcome of a lucky box, the cat draw, a lucky box of a cat (one cat drawn,
// granted and counted as one) read from the box that drew it, the artifact stones (never for an artifact at
// its cap), the boxes earned while away and the cat option roll.

#include "economy/Gacha.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/assets/TemplateRegistry.h"
#include "foundation/DropItem.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/GrowthTables.h"
#include "foundation/tables/ShopTables.h"
#include "growth/UpgradeManager.h"
#include "foundation/tables/StageTables.h"
#include "tests/pets/CatsFixture.h"
#include "tests/rewards/RewardScene.h"
#include "ui/Popup_SleepMode.h"

namespace {
using GameLogic::Gacha;
using Grade = Dev::PetGradeType;

TEST(GachaTest, TheWeightsPickTheOutcomeAndAnEmptyListPicksNone) {
  // A fixed seed makes the sequence repeatable, so the tolerance below can't fail by chance from
  // run to run.
  engine::Random::InitState(3);
  int counts[3] = {0, 0, 0};
  // The weights add up to 4, so index 2 is expected 3 times in 4 and index 1, with weight 0, not
  // once.
  for (int i = 0; i < 4000; ++i) ++counts[Gacha::DrawIndex({1, 0, 3})];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
  EXPECT_EQ(Gacha::DrawIndex({}), -1);
  // Weights that add up to zero are treated like an empty list.
  EXPECT_EQ(Gacha::DrawIndex({0, 0}), -1);
}

// Fixture with one lucky box that holds a cat and a ten-species collection; each table has just
// enough rows for the draw to have a known result.
class CatDraws : public RewardScene<CatsFixture> {
 protected:
  void SetUp() override {
    RewardScene<CatsFixture>::SetUp();
    Species(10);
    // The collection is loaded after the number of species is set, because it is built from that
    // number.
    LoadCats(tables);
    engine::Random::InitState(5);
    tables->entityStage = std::make_shared<Entity_Stage>();
    Entity_Stage::Sheet stageSheet;
    stageSheet.list.resize(3);
    // Every stage points at box 1, so whichever stage is saved, the same box is drawn.
    for (auto& row : stageSheet.list) row.luckBoxNum = 1;
    tables->entityStage->sheets = {stageSheet};
    tables->entityLuck = std::make_shared<Entity_Luck>();
    Entity_Luck::Sheet box;
    box.gachaProbability = {1};
    box.list.resize(1);
    box.list[0].luckReward = {{static_cast<int>(Dev::RewardType::CatItem), 3}};  // a table count above one
    // The box number is used as the sheet index, so an empty sheet fills place 0 and the real box
    // sits at 1. The cat sheets below follow the same layout.
    tables->entityLuck->sheets = {Entity_Luck::Sheet{}, box};
    tables->entityGachaDataCat = std::make_shared<Entity_GachaDataCat>();
    Entity_GachaDataCat::Sheet cats;
    cats.gachaProbability = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0};  // always S
    tables->entityGachaDataCat->sheets = {Entity_GachaDataCat::Sheet{}, cats};
    canvases->dropItemTf = &engine::GameObject::Create<engine::RectTransform>("DropItemTf", canvases->canvas.get())->transform();
    // The label's template must be known before the pool is initialised.
    PoolSoManager::RegisterUiTemplate("DropItem", [](engine::GameObject& go) { go.AddComponent<DropItem>(); });
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
  }
  void TearDown() override {
    engine::TemplateRegistry::Unregister("DropItem");
    RewardScene<CatsFixture>::TearDown();
  }
  int AllCopies() {
    // Adds up the copies over all species and grades, so a cat granted anywhere is counted.
    int total = 0;
    for (const PetGroup& group : cats->petGroups)
      for (const PetItem& item : group.petItem) total += item.Count;
    return total;
  }
};

TEST_F(CatDraws, ACatDrawQueuesEachCatAndAddsOneCopyEach) {
  int missionChecks = 0;
  auto sub = EventManager::Instance()->onMissionReceived.AddListener(nullptr, [&] { ++missionChecks; });
  Gacha::CatQueue drawn;
  // The only weight is at index 2, so every cat is of grade C. The queue is passed by reference to
  // the callback and copied out, to be read after the draw has ended.
  Gacha::CatInit(11, {0, 0, 1}, [&](Gacha::CatQueue& q) { drawn = q; });
  // The listener refers to a local counter, so it has to be removed before the test returns.
  EventManager::Instance()->onMissionReceived.RemoveListener(sub);
  ASSERT_EQ(drawn.size(), 11u);
  EXPECT_EQ(AllCopies(), 11);
  EXPECT_EQ(static_cast<int>(ObscuredPrefsManager::Get("GachaDataCat_Count", ObscuredInt(0))), 11) << "one per cat";
  EXPECT_EQ(missionChecks, 1) << "the draw is counted once, not once per cat";
  int fromQueue = 0;
  while (!drawn.empty()) {
    // A queue entry holds the grade first and the species second.
    EXPECT_EQ(drawn.front().first, static_cast<int>(Grade::C));
    fromQueue += Copies(drawn.front().second, Grade::C) > 0;
    drawn.pop();
  }
  EXPECT_EQ(fromQueue, 11) << "the queued species got the copies";
}

TEST_F(CatDraws, ACollectionOfFewerSpeciesThanGradesGetsEveryCatDrawn) {
  Species(6);
  LoadCats(tables);
  engine::LogCapture log;
  Gacha::CatQueue drawn;
  // With six species, 60 draws make it very likely that a roll outside the collection would show
  // up as a missing copy.
  Gacha::CatInit(60, {0, 0, 1}, [&](Gacha::CatQueue& q) { drawn = q; });
  EXPECT_EQ(AllCopies(), 60) << "no draw lands on a species the collection does not have";
  for (; !drawn.empty(); drawn.pop()) EXPECT_LT(drawn.front().second, 6);
  EXPECT_EQ(log.Count("no cat of group"), 0u);
}

TEST_F(CatDraws, ALuckyBoxOfACatGrantsOneCatAndCountsOne) {
  // The sleep screen must exist before the box is opened, or it would have nothing to count with.
  auto* sleep = engine::GameObject::Create("Popup_SleepMode")->AddComponent<Popup_SleepMode>();
  // The chance of 100 makes the box certain, and the single weight makes row 0 the only outcome.
  EXPECT_EQ(Gacha::LuckyBoxInit(100, {1}), 0);
  EXPECT_EQ(AllCopies(), 1) << "one cat drawn and granted";
  BigDouble counted;
  ASSERT_TRUE(sleep->TryGetRewardValue(Dev::RewardType::CatItem, counted));
  EXPECT_EQ(counted, BigDouble(1)) << "the sleep screen counts what was granted, not the table's 3";
  DropItem* label = canvases->dropItemTf->GetComponentInChildren<DropItem>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->rewardType, Dev::RewardType::CatItem);
  EXPECT_EQ(label->rewardValue, BigDouble(1));
  // A cat goes into the collection and must not also appear as a currency.
  EXPECT_EQ(Wallet(Dev::RewardType::CatItem), BigDouble::Zero());

  const auto cat = Gacha::LuckyBoxCatInit(1);
  ASSERT_TRUE(cat);
  ASSERT_TRUE(cat->PetSlotData);
  // Box 1 reads cat sheet 1, whose only weight is on S.
  EXPECT_EQ(cat->PetSlotData->petGradeType, Grade::S);
  // The species is random, so the expected text takes its group name from the drawn cat; the grade
  // is fixed.
  EXPECT_EQ(cat->EtcData, R"({"group":")" + Dev::ToString(static_cast<Dev::GradeType>(cat->PetSlotData->petGroupIdx)) +
                              R"(","grade":"S"})");
  engine::LogCapture quiet;
  // There are only two cat sheets, so box 7 is out of range and must give an empty result.
  EXPECT_FALSE(Gacha::LuckyBoxCatInit(7)) << "a box without a cat draw gives none";
}

TEST_F(CatDraws, TheLuckyBoxPaysFromTheBoxItDrewFrom) {
  // The saved stage's box (1) gives a cat; the monster's own box (2) gives gems, and is the one read.
  Entity_Luck::Sheet gems;
  gems.gachaProbability = {1};
  gems.list.resize(1);
  gems.list[0].luckReward = {{static_cast<int>(Dev::RewardType::Gem), 7}};
  // Pushed third, so this sheet becomes box 2.
  tables->entityLuck->sheets.push_back(gems);
  // The third argument names the box to read. Were the saved stage's box used instead, a cat would
  // be granted and the gems would stay at zero.
  EXPECT_EQ(Gacha::LuckyBoxInit(100, {1}, 2), 0);
  EXPECT_EQ(Wallet(Dev::RewardType::Gem), BigDouble(7));
  EXPECT_EQ(AllCopies(), 0);
}

TEST_F(CatDraws, AwayBoxesGiveAtLeastOneAndTheOptionRollFollowsItsWeights) {
  std::vector<int> rows;
  // Both the chance and the number of tries are zero, yet one box is still drawn, and the weights
  // allow only row 1.
  Gacha::IdleLuckyBoxInit(0, 0, {0, 1}, [&](Gacha::IndexQueue& q) {
    for (; !q.empty(); q.pop()) rows.push_back(q.front());
  });
  EXPECT_EQ(rows, std::vector<int>{1}) << "no tries still give one box";
  rows.clear();
  // With a chance of 100 all five tries succeed, and the weights put each of them on row 0.
  Gacha::IdleLuckyBoxInit(100, 5, {1, 0}, [&](Gacha::IndexQueue& q) {
    for (; !q.empty(); q.pop()) rows.push_back(q.front());
  });
  EXPECT_EQ(rows, std::vector<int>(5, 0));

  tables->entityPetOptionItem = std::make_shared<Entity_PetOptionItem>();
  Entity_PetOptionItem::Sheet options;
  options.list.resize(3);
  // Only the last row has a weight, so the roll has to return 2.
  options.list[2].gachaProbability = 1;
  tables->entityPetOptionItem->sheets = {options};
  int rolled = -1;
  Gacha::PetOptionInit([&](int row) { rolled = row; });
  EXPECT_EQ(rolled, 2);
}

// Adds nine artifacts and nine transcendent ones to the cat fixture, all at level 0 and so all
// open to draws. Each record's position equals its stat type, which lets a test use the drawn
// number as an index.
class StoneDraws : public CatDraws {
 protected:
  void SetUp() override {
    CatDraws::SetUp();
    upgrades = engine::GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
    tables->entityArtifacts = std::make_shared<Entity_Artifacts>();
    tables->entityTranscendentArtifacts = std::make_shared<Entity_TranscendentArtifacts>();
    tables->entityArtifacts->sheets.resize(1);
    tables->entityTranscendentArtifacts->sheets.resize(1);
    for (int t = 0; t < 9; ++t) {
      Entity_Artifacts::Param a;
      a.statType = t;
      a.currencyType = static_cast<int>(Dev::RewardType::AttackStone);
      // One artifact pays a different stone from the rest, so the wallet shows whether the drawn
      // artifact decides which currency is credited.
      if (t == 3) a.currencyType = static_cast<int>(Dev::RewardType::GoldStone);
      tables->entityArtifacts->sheets[0].list.push_back(a);
      Entity_TranscendentArtifacts::Param tr;
      tr.statType = t;
      tr.currencyType = static_cast<int>(Dev::RewardType::GoldStone);
      tables->entityTranscendentArtifacts->sheets[0].list.push_back(tr);
      upgrades->artfactsDatas.emplace_back(t, t, 0);
      upgrades->transcendentArtifactsDatas.emplace_back(t, t, 0);
    }
  }
  static int Missions() {
    return static_cast<int>(ObscuredPrefsManager::Get("GachaDataArtifacts_Count", ObscuredInt(0)));
  }
  UpgradeManager* upgrades = nullptr;
};

TEST_F(StoneDraws, ArtifactsAtTheCapAreNeverDrawnAndEachStoneIsCredited) {
  // 110 is the cap for these artifacts; the transcendent ones reach theirs at 100.
  upgrades->artfactsDatas[2].lv = 110;
  upgrades->artfactsDatas[5].lv = 110;
  std::vector<int> seen(9, 0);
  Gacha::ArtifactInit(700, [&](Gacha::IndexQueue& q) {
    for (; !q.empty(); q.pop()) ++seen[static_cast<size_t>(q.front())];
  });
  EXPECT_EQ(seen[2] + seen[5], 0);
  // Seven artifacts remain for 700 draws, about 100 each. The margin of 40 is over four times the
  // normal spread of roughly 9.
  for (int t : {0, 1, 3, 4, 6, 7, 8}) EXPECT_NEAR(seen[static_cast<size_t>(t)], 100, 40) << t;
  EXPECT_EQ(Wallet(Dev::RewardType::GoldStone).Round(), BigDouble(seen[3])) << "the drawn artifact's own stone";
  // Each draw pays one stone, so whatever did not go to artifact 3 must be here.
  EXPECT_EQ(Wallet(Dev::RewardType::AttackStone).Round(), BigDouble(700 - seen[3]));
  EXPECT_EQ(Missions(), 0) << "the artifact button counts its mission, not the draw";
}

TEST_F(StoneDraws, EveryTranscendentArtifactAtItsCapDrawsNothing) {
  // The callback is left empty because only the mission count matters in this first draw.
  Gacha::TranscendentInit(3, [](Gacha::IndexQueue&) {});
  EXPECT_EQ(Missions(), 3) << "one per transcendent stone";
  EXPECT_TRUE(Gacha::CanDraw(Dev::GachaType::TranscendentArtifacts));
  for (auto& record : upgrades->transcendentArtifactsDatas) record.lv = 100;
  bool called = false;
  // Read after the first draw, which already paid stones, so the comparison sees only what the
  // refused draw might add.
  const BigDouble before = Wallet(Dev::RewardType::GoldStone);
  Gacha::TranscendentInit(11, [&](Gacha::IndexQueue&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(Wallet(Dev::RewardType::GoldStone), before);
  EXPECT_FALSE(Gacha::CanDraw(Dev::GachaType::TranscendentArtifacts)) << "the button refuses before paying";
  // The cap on artifacts must not block the cat draw.
  EXPECT_TRUE(Gacha::CanDraw(Dev::GachaType::Pet));
}

}  // namespace
