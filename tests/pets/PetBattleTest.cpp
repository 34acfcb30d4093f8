// Cats of a prepared save in a real battle: the deck spawns at its slot positions and kills, and the cat
// buff, an attack option and an affinity bonus reach the damage.

#include <gtest/gtest.h>

#include "combat/AttackClass.h"
#include "combat/Player_Pet.h"
#include "engine/base/Random.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/StageTables.h"
#include "pets/PetManager.h"
#include "tests/combat/BattleScene.h"

namespace {
using G = Dev::PetGradeType;

// Each test writes cat records into the prefs, has InitPetGroups load them, and then either lets
// the deck fight on the field or asks AttackClass for a single hit. Records written after
// InitPetGroups need another call to it before they count. The damage test compares hits before
// and after each bonus is added, and the deck test compares object counts before and after many
// swaps.
class PetBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = std::make_unique<BattleScene>();
    tables = scene->tables;
    tables->entityContentOpen = std::make_shared<Entity_ContentOpen>();
    // The last number of a row is the stage that opens the slot, so stage 100 opens the rows at 0,
    // 20 and 100 and leaves the one at 300 shut.
    tables->entityContentOpen->sheets = {{"Slot", {{0, 1, 0}, {1, 2, 20}, {2, 3, 100}, {3, 4, 300}}}};
    tables->entityAffinity = std::make_shared<Entity_Affinity>();
    // The sheet has a single level worth 0.5 SkillAtk. The damage test sets that level directly,
    // so the 100 kills are never collected.
    tables->entityAffinity->sheets = {{"Affinity", {{1, 100, static_cast<int>(AffinityType::SkillAtk), 0.5f, ""}}}};
    scene->stages->SetStage(Dev::StageType::Normal, 100);  // three slots
  }
  void TearDown() override { scene.reset(); }

  // Owns that cat as a player's save holds it (a record per cat), with the given option slots.
  static void Own(int species, G grade, int level, const std::string& slots = "") {
    ObscuredPrefsManager::Set(PetItem::NewSaveKey(species, static_cast<int>(grade)),
                              "{\"level\":" + std::to_string(level) +
                                  ",\"count\":1,\"isFirstOpen\":true,\"killCount\":0,\"optionData\":{\"optionSlots\":[" +
                                  slots + "]},\"dataVersion\":1}");
  }
  // Only objects named "pet" count as cats on the field; a Player_Pet under another name is left
  // out.
  std::vector<Player_Pet*> FieldCats() {
    std::vector<Player_Pet*> cats;
    for (Player_Pet* cat : engine::FindObjectsOfType<Player_Pet>())
      if (cat->gameObject()->name() == "pet") cats.push_back(cat);
    return cats;
  }
  double HeroHit() {
    // Reseeding before the hit starts every call from the same random state, so two results can be
    // compared without a lucky roll deciding the outcome. CatHit does the same.
    engine::Random::InitState(3);
    return AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, engine::Random::Global()).ResultData.ToDouble();
  }
  double CatHit(int species, G grade) {
    engine::Random::InitState(3);
    return AttackClass::GetAttackData(PlayerType::pet, species, static_cast<int>(grade), false, engine::Random::Global())
        .ResultData.ToDouble();
  }

  std::unique_ptr<BattleScene> scene;
  TableManager* tables = nullptr;
};
}  // namespace

TEST_F(PetBattleTest, TheDeckSpawnsAtItsSlotsAndKills) {
  Own(0, G::E, 1);
  Own(2, G::D, 5);
  Own(4, G::C, 3);
  scene->pets->InitPetGroups();
  scene->SpawnHero();
  scene->pets->GameStart();
  ASSERT_EQ(scene->pets->petSlotDic.size(), 3u);
  const std::vector<Player_Pet*> cats = FieldCats();
  ASSERT_EQ(cats.size(), 3u);
  const DataSoManager* data = DataSoManager::Load(DataSoManager::kPath);
  for (const auto& [key, slot] : scene->pets->petSlotDic) {
    const auto at = data->GetPos(Dev::StageType::Normal, key);
    // The search order of the cats says nothing about their slots, so each slot looks for some cat
    // with its species, grade and position, the position within 0.001.
    const bool placed = std::any_of(cats.begin(), cats.end(), [&](Player_Pet* cat) {
      return cat->petIdx == slot.petGroupIdx && cat->petGradeType == slot.petGradeType &&
             (cat->transform().position() - at).magnitude() < 1e-3f;
    });
    EXPECT_TRUE(placed) << "slot " << key;
  }
  for (int i = 0; i < 6; ++i) scene->SpawnMonster(Dev::MonsterType::Normal, {2.0f + i, 0, 0});
  // The wait ends at the first kill or at its limit; the check after it is what fails when no kill
  // came.
  scene->Until([&] { return scene->pets->TotalKillCount() > 0; }, 3000);
  EXPECT_GT(scene->pets->TotalKillCount(), 0);
}

TEST_F(PetBattleTest, TheCatBuffAnAttackOptionAndAffinityRaiseTheDamage) {
  scene->pets->InitPetGroups();
  scene->pets->PetItemAllData();
  scene->pets->GetPetBuffValue();
  const StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  // Both baselines are taken before any cat is saved, but after the same totals have been
  // computed, so the later differences come from the owned cat alone.
  const double hero = HeroHit();
  const double cat = CatHit(1, G::B);

  Own(1, G::B, 2, "{\"options\":[{\"optionKey\":0,\"statType\":0,\"gradeType\":3,\"value\":50.0}]}");
  scene->pets->InitPetGroups();
  scene->pets->PetItemAllData();
  scene->pets->GetPetBuffValue();  // recomputes the hero's stats
  EXPECT_GT(stats.atkData.petBuffAtk.ToDouble(), 0);
  EXPECT_DOUBLE_EQ(stats.atkData.petLevelOptionAtkRatio.ToDouble(), 50);  // +50 %
  EXPECT_GT(HeroHit(), hero);
  const double catOwned = CatHit(1, G::B);
  EXPECT_GT(catOwned, cat);

  // Neither the groups nor the totals are rebuilt here, so the new affinity level has to reach the
  // next hit by itself.
  scene->pets->petGroups[1].petAffinity->SetLevel(1);  // SkillAtk +50 % for this species only
  EXPECT_GT(CatHit(1, G::B), catOwned);
}

TEST_F(PetBattleTest, ADeckSetAgainAndAgainLeavesNoCatOrModelBehind) {
  Own(0, G::E, 1);
  Own(2, G::D, 5);
  Own(4, G::C, 3);
  scene->pets->InitPetGroups();
  scene->SpawnHero();
  scene->pets->RankByPower();
  // Counting transforms instead of cats lets a model left without its cat show up in the number
  // too.
  auto objects = [] { return engine::FindObjectsOfType<engine::Transform>(true).size(); };
  for (int settle = 0; settle < 2; ++settle) {  // from the second, the pool holds a group for idle cats
    scene->pets->SetPowerRank();
    scene->Frames(60);
  }
  const size_t settled = objects();
  // Every round takes every cat out and puts the chosen back; the odd ones before the last cats had started.
  for (int round = 0; round < 6; ++round) {
    scene->pets->SetPowerRank();
    // Rounds 0, 2 and 4 run no frames, so the next round replaces cats that were only just put in;
    // rounds 1, 3 and 5 get 30 frames to get going.
    if (round % 2) scene->Frames(30);
  }
  // The same 60 frames as in the settling loop, so both counts are taken with the deck equally at
  // rest.
  scene->Frames(60);
  EXPECT_EQ(objects(), settled);
  const std::vector<Player_Pet*> cats = FieldCats();
  ASSERT_EQ(cats.size(), 3u);
  for (Player_Pet* cat : cats) {
    EXPECT_TRUE(cat->isInit);
    ASSERT_TRUE(cat->animator3D) << "species " << cat->petIdx;
    // The model must match the cat's current species and grade; a model kept from another cat
    // would carry a different key.
    EXPECT_EQ(cat->animator3D->gameObject()->name(), Player_Pet::ModelKey(cat->petIdx, cat->petGradeType));
  }
}
