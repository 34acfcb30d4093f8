// Costumes: a start with no back end, the owned set from the "Costume" record, the stat sum (a duplicated
// entry counts once), worn names that are unknown or not owned, and a scene closed before the record arrives.

#include <gtest/gtest.h>

#include "foundation/ObscuredPrefsManager.h"
#include "growth/CostumeManager.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {
using CS = Dev::CostumeStatType;

// Uses small made-up tables in place of the shipped ones, so each expected sum can be worked out
// by hand: 6 characters that give attack or health and 10 swords that give gold.
class CostumeTest : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    tables = AddTables();
    tables->entityCostumes = std::make_shared<Entity_Costumes>();
    Entity_Costumes::Sheet characters, swords;
    // Row i gives 0.1 x (i + 1), so the first character is worth 0.1.
    for (int i = 0; i < 6; ++i) characters.list.push_back(Row({{static_cast<int>(CS::AtkRatio), 0.1f * (i + 1)}}));
    // The same stat appears twice in one row. The first entry counts and the second is ignored, so
    // the sum gains 0.2 and not 5.2.
    characters.list[3] = Row({{static_cast<int>(CS::HpRatio), 0.2f}, {static_cast<int>(CS::HpRatio), 5}});
    for (int i = 0; i < 10; ++i) swords.list.push_back(Row({{static_cast<int>(CS::GoldObtain), 0.01f * (i + 1)}}));
    // The sheet order is fixed, characters first and swords second. The lists are copied here, so
    // later changes to the locals would not reach the table.
    tables->entityCostumes->sheets = {characters, swords};
  }
  static Entity_Costumes::Param Row(std::vector<StatEntry> entries) {
    Entity_Costumes::Param p;
    p.stat01Entries = std::move(entries);
    return p;
  }
  CostumeManager* Start() {
    engine::LogCapture quiet;  // no back end: the "Costume" read fails
    auto* costumes = engine::GameObject::Create("Costumes")->AddComponent<CostumeManager>();
    // A failed read still ends in isInit, so this loop finishes without a server. Prefs that
    // should affect the start must be written before this helper is called.
    for (int i = 0; i < 30 && !costumes->isInit; ++i) rt_->Tick();
    EXPECT_TRUE(costumes->isInit);
    return costumes;
  }
  TableManager* tables = nullptr;
};

TEST_F(CostumeTest, AFailedLoadOwnsAndWearsOnlyTheFirstItemsAndSumsTheirStats) {
  CostumeManager* costumes = Start();
  ASSERT_EQ(costumes->CostumeDatas().size(), 6u);
  ASSERT_EQ(costumes->SwordDatas().size(), 10u);
  EXPECT_TRUE(costumes->serverData.empty());
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(costumes->CostumeDatas()[i].IsPurchase(), i == 0);
  EXPECT_EQ(costumes->CostumeType(), Dev::CharacterCostume::cha_costume_1000);
  EXPECT_EQ(ObscuredPrefsManager::Get(CostumeManager::kEquippedCostumeKey, ""), "cha_costume_1000");
  EXPECT_EQ(ObscuredPrefsManager::Get(CostumeManager::kEquippedSwordKey, ""), "cha_sword_1000");
  const auto& stats = costumes->TotalStats();
  // Every stat has a key, including those that sum to 0, so readers can use at() without a missing
  // key throwing.
  EXPECT_EQ(stats.size(), 4u);
  EXPECT_FLOAT_EQ(stats.at(CS::AtkRatio), 0.1f);
  EXPECT_FLOAT_EQ(stats.at(CS::GoldObtain), 0.01f);
  EXPECT_FLOAT_EQ(stats.at(CS::HpRatio), 0);
  EXPECT_FLOAT_EQ(stats.at(CS::None), 0);
}

TEST_F(CostumeTest, TheRecordOwnsByNameADuplicatedEntryCountsOnceAndUnownedItemsCannotBeWorn) {
  CostumeManager* costumes = Start();
  // The character is not owned, so the setter refuses it and leaves both the worn type and the
  // saved name as they were.
  costumes->SetCostumeType(Dev::CharacterCostume::cha_costume_1003);
  EXPECT_EQ(costumes->CostumeType(), Dev::CharacterCostume::cha_costume_1000);
  EXPECT_EQ(ObscuredPrefsManager::Get(CostumeManager::kEquippedCostumeKey, ""), "cha_costume_1000");
  // The setter sums with the ownership of that moment; the records follow their own refresh.
  costumes->SetServerData({{"cha_costume_1003", {1, {}, {}}}, {"cha_sword_1008", {1, {}, {}}}});
  // The record lists the costume, but its ownership flag is still the old one, so its health is
  // not in the sum yet.
  EXPECT_FLOAT_EQ(costumes->TotalStats().at(CS::HpRatio), 0);
  // The order matters: InitRecords() takes ownership over from the record, then setting the same
  // data again repeats the sum with the new flags.
  costumes->InitRecords();
  costumes->SetServerData(costumes->serverData);
  // Sword names and row indexes do not run in step: cha_sword_1008 is row 7. That row gives 0.01 x
  // 8 = 0.08, added to the 0.01 of the first sword, which stays owned although the record does not
  // name it.
  EXPECT_TRUE(costumes->SwordDatas()[7].IsPurchase());
  EXPECT_FLOAT_EQ(costumes->TotalStats().at(CS::HpRatio), 0.2f);
  EXPECT_FLOAT_EQ(costumes->TotalStats().at(CS::GoldObtain), 0.01f + 0.08f);
  costumes->SetCostumeType(Dev::CharacterCostume::cha_costume_1003);
  EXPECT_EQ(costumes->CostumeType(), Dev::CharacterCostume::cha_costume_1003);
  EXPECT_EQ(ObscuredPrefsManager::Get(CostumeManager::kEquippedCostumeKey, ""), "cha_costume_1003");
}

TEST_F(CostumeTest, AnUnknownOrUnownedWornNameWearsTheFirstItemAndTheSavedTextStays) {
  // Both names are saved before Start(), as the manager reads them while it starts.
  ObscuredPrefsManager::Set(CostumeManager::kEquippedCostumeKey, "cha_costume_1004");  // not owned
  ObscuredPrefsManager::Set(CostumeManager::kEquippedSwordKey, "cha_sword_9999");      // no such sword
  CostumeManager* costumes = Start();
  EXPECT_EQ(costumes->CostumeType(), Dev::CharacterCostume::cha_costume_1000);
  EXPECT_EQ(costumes->SwordType(), Dev::SwordCostume::cha_sword_1000);
  // The fallback changes what is worn but not what is saved. With nothing saved, by contrast, the
  // first items' names are written.
  EXPECT_EQ(ObscuredPrefsManager::Get(CostumeManager::kEquippedCostumeKey, ""), "cha_costume_1004");
  EXPECT_EQ(ObscuredPrefsManager::Get(CostumeManager::kEquippedSwordKey, ""), "cha_sword_9999");
}

TEST_F(CostumeTest, TheOwnedListArrivingAfterTheSceneClosedWritesIntoNothing) {
  engine::LogCapture quiet;
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle and could not
  // be tested.
  const engine::Ref<CostumeManager> costumes = engine::GameObject::Create("Costumes")->AddComponent<CostumeManager>();
  rt_->Tick();  // the "Costume" read is on its way from the routine host
  engine::SceneManager::LoadScene("Game");  // the scene closes before the answer
  // These frames give the answer time to come back after the manager is gone. Getting through them
  // without touching the dead object is the main point of the test.
  for (int i = 0; i < 30; ++i) rt_->Tick();
  EXPECT_FALSE(costumes) << "the manager went with its scene";
}
}  // namespace
