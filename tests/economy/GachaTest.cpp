// The draws: the weighted outcome of a lucky box, the cat draw, and a lucky box of a cat (one cat drawn,
// granted and counted as one).

#include "economy/Gacha.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/assets/TemplateRegistry.h"
#include "foundation/DropItem.h"
#include "foundation/tables/ShopTables.h"
#include "foundation/tables/StageTables.h"
#include "tests/pets/CatsFixture.h"
#include "tests/rewards/RewardScene.h"
#include "ui/Popup_SleepMode.h"

namespace {
using GameLogic::Gacha;
using Grade = Dev::PetGradeType;

TEST(GachaTest, TheWeightsPickTheOutcomeAndAnEmptyListPicksNone) {
  engine::Random::InitState(3);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[Gacha::DrawIndex({1, 0, 3})];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
  EXPECT_EQ(Gacha::DrawIndex({}), -1);
  EXPECT_EQ(Gacha::DrawIndex({0, 0}), -1);
}

class CatDraws : public RewardScene<CatsFixture> {
 protected:
  void SetUp() override {
    RewardScene<CatsFixture>::SetUp();
    Species(10);
    LoadCats(tables);
    engine::Random::InitState(5);
    tables->entityStage = std::make_shared<Entity_Stage>();
    Entity_Stage::Sheet stageSheet;
    stageSheet.list.resize(3);
    for (auto& row : stageSheet.list) row.luckBoxNum = 1;
    tables->entityStage->sheets = {stageSheet};
    tables->entityLuck = std::make_shared<Entity_Luck>();
    Entity_Luck::Sheet box;
    box.gachaProbability = {1};
    box.list.resize(1);
    box.list[0].luckReward = {{static_cast<int>(Dev::RewardType::CatItem), 3}};  // a table count above one
    tables->entityLuck->sheets = {Entity_Luck::Sheet{}, box};
    tables->entityGachaDataCat = std::make_shared<Entity_GachaDataCat>();
    Entity_GachaDataCat::Sheet cats;
    cats.gachaProbability = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0};  // always S
    tables->entityGachaDataCat->sheets = {Entity_GachaDataCat::Sheet{}, cats};
    canvases->dropItemTf = &engine::GameObject::Create<engine::RectTransform>("DropItemTf", canvases->canvas.get())->transform();
    PoolSoManager::RegisterUiTemplate("DropItem", [](engine::GameObject& go) { go.AddComponent<DropItem>(); });
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
  }
  void TearDown() override {
    engine::TemplateRegistry::Unregister("DropItem");
    RewardScene<CatsFixture>::TearDown();
  }
  int AllCopies() {
    int total = 0;
    for (const PetGroup& group : cats->petGroups)
      for (const PetItem& item : group.petItem) total += item.Count;
    return total;
  }
};

TEST_F(CatDraws, ACatDrawQueuesEachCatAndAddsOneCopyEach) {
  Gacha::CatQueue drawn;
  Gacha::CatInit(11, {0, 0, 1}, [&](Gacha::CatQueue& q) { drawn = q; });
  ASSERT_EQ(drawn.size(), 11u);
  EXPECT_EQ(AllCopies(), 11);
  int fromQueue = 0;
  while (!drawn.empty()) {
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
  Gacha::CatInit(60, {0, 0, 1}, [&](Gacha::CatQueue& q) { drawn = q; });
  EXPECT_EQ(AllCopies(), 60) << "no draw lands on a species the collection does not have";
  for (; !drawn.empty(); drawn.pop()) EXPECT_LT(drawn.front().second, 6);
  EXPECT_EQ(log.Count("no cat of group"), 0u);
}

TEST_F(CatDraws, ALuckyBoxOfACatGrantsOneCatAndCountsOne) {
  auto* sleep = engine::GameObject::Create("Popup_SleepMode")->AddComponent<Popup_SleepMode>();
  EXPECT_EQ(Gacha::LuckyBoxInit(100, {1}), 0);
  EXPECT_EQ(AllCopies(), 1) << "one cat drawn and granted";
  BigDouble counted;
  ASSERT_TRUE(sleep->TryGetRewardValue(Dev::RewardType::CatItem, counted));
  EXPECT_EQ(counted, BigDouble(1)) << "the sleep screen counts what was granted, not the table's 3";
  DropItem* label = canvases->dropItemTf->GetComponentInChildren<DropItem>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->rewardType, Dev::RewardType::CatItem);
  EXPECT_EQ(label->rewardValue, BigDouble(1));
  EXPECT_EQ(Wallet(Dev::RewardType::CatItem), BigDouble::Zero());

  const auto cat = Gacha::LuckyBoxCatInit(1);
  ASSERT_TRUE(cat);
  ASSERT_TRUE(cat->PetSlotData);
  EXPECT_EQ(cat->PetSlotData->petGradeType, Grade::S);
  EXPECT_EQ(cat->EtcData, R"({"group":")" + Dev::ToString(static_cast<Dev::GradeType>(cat->PetSlotData->petGroupIdx)) +
                              R"(","grade":"S"})");
  engine::LogCapture quiet;
  EXPECT_FALSE(Gacha::LuckyBoxCatInit(7)) << "a box without a cat draw gives none";
}

}  // namespace
