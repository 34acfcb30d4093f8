#include "stages/StageSpawn_normal.h"

#include <gtest/gtest.h>

#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "stages/HUD_Stage.h"
#include "stages/StageHandler.h"
#include "tests/combat/BattleScene.h"

namespace {

// Waves on a normal stage with the real monsters; the hero strikes without force, so none is killed while
// they are counted (the first stage's monsters fall to one blow).
class StageSpawnNormalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = std::make_unique<BattleScene>(3);
    scene->SpawnHero(-200);
    DataSoManager::Load(DataSoManager::kPath)->StatData->atkData.growthAtk = 0;
    auto& config = scene->tables->entityGlobalConfig->keyValueManager;
    for (const char* key : {"minSpawnTime", "maxSpawnTime"}) config.AddData(key, ValueType::Float, "2");
    for (const char* key : {"randomSpawnMinValue", "randomSpawnMaxValue"}) config.AddData(key, ValueType::Int, "3");
    auto* hudGo = engine::GameObject::Create<engine::RectTransform>("HUD_Stage");
    hud = hudGo->AddComponent<HUD_Stage>();
    hud->stageBarImg = hudGo->AddComponent<engine::Image>();
    hud->stageBarImg->SetFillAmount(0);
    handler = engine::GameObject::Create("StageHandler")->AddComponent<StageHandler>();
    ObscuredPrefsManager::Set(KeyUtil::BossbreakthroughKey, false);
  }
  void TearDown() override { scene.reset(); }

  StageSpawn_normal* Start() {
    auto* spawner = scene->spawns->gameObject()->AddComponent<StageSpawn_normal>();
    scene->spawns->stageSpawn = spawner;
    spawner->Init();
    return spawner;
  }
  int Live() const { return static_cast<int>(scene->spawns->monsters.size()); }
  // On the field: the boss's alarm pools the others but leaves them in the live list.
  int Active() const {
    int n = 0;
    for (const auto& m : scene->spawns->monsters)
      if (m && m->gameObject()->activeInHierarchy()) ++n;
    return n;
  }
  int Bosses() const {
    int n = 0;
    for (const auto& m : scene->spawns->monsters)
      if (m && m->monsterType == Dev::MonsterType::Boss) ++n;
    return n;
  }

  std::unique_ptr<BattleScene> scene;
  HUD_Stage* hud = nullptr;
  StageHandler* handler = nullptr;
};

TEST_F(StageSpawnNormalTest, EachWaveTestsTheLimitOnceAndMayOverfillTheField) {
  scene->spawns->MobLimitCount(4);
  Start();
  scene->Seconds(1);
  EXPECT_EQ(Live(), 3);  // equal bounds: three a wave
  EXPECT_EQ(scene->spawns->mobSpawnCount, 3);
  scene->Seconds(2.5);
  EXPECT_EQ(Live(), 6);  // 3 below the limit of 4 let the whole wave in
  scene->Seconds(6);
  EXPECT_EQ(Live(), 6);  // at or above the limit no wave comes
  EXPECT_EQ(handler->GetStageBreakthroughType(), StageBreakthroughType::Looping);
}

TEST_F(StageSpawnNormalTest, RepeatModeWithAFullGaugeShowsBossReadyAndKeepsLooping) {
  hud->stageBarImg->SetFillAmount(1);
  scene->spawns->MobLimitCount(6);
  Start();
  scene->Seconds(5);
  EXPECT_EQ(Live(), 6);  // two waves, then the limit
  EXPECT_EQ(Bosses(), 0);
  EXPECT_EQ(handler->GetStageBreakthroughType(), StageBreakthroughType::Clearable);
}

TEST_F(StageSpawnNormalTest, BreakthroughBringsPairsAndAFullGaugeBringsTheBossAtOnce) {
  ObscuredPrefsManager::Set(KeyUtil::BossbreakthroughKey, true);
  Start();
  scene->Seconds(1);
  EXPECT_EQ(Live(), 6);  // two monsters per count
  EXPECT_EQ(scene->spawns->mobSpawnCount, 3);
  hud->stageBarImg->SetFillAmount(1);  // full in the middle of the next wave
  scene->Seconds(2.5);
  EXPECT_EQ(Bosses(), 1);
  EXPECT_EQ(Active(), 1);                       // the alarm sent the others away
  EXPECT_EQ(scene->spawns->mobSpawnCount, 4);  // one of the wave, then the rest dropped for the boss
  scene->Seconds(10);
  EXPECT_EQ(Active(), 1);  // the waves ended with the boss
}

}  // namespace
