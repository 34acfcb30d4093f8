/*
 * Checks how StageManager fills, resumes and protects the saved progress of the eight stage types.
 * Values to resume from must be in the store before the fixture's Start, which loads the tables,
 * adds the component and ticks once so that it initialises.
 */
#include "stages/StageManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "foundation/ObscuredPrefsManager.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {

class StageManagerTest : public GameDeviceFixture {
 protected:
  StageManager* Start() {
    AddTables();
    auto* manager = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    rt_->Tick();
    EXPECT_TRUE(manager->isInit);
    return manager;
  }
};

TEST_F(StageManagerTest, FreshStoreWritesEveryKeyAtOneAndStartsOnStageOne) {
  StageManager* manager = Start();
  ASSERT_EQ(manager->stagesData.size(), 8u);
  for (const char* key : {"Stage_Normal", "Stage_BossStage", "Stage_DungeonCandy", "Stage_DungeonSlotMachineCoin",
                          "Stage_DungeonGold", "Stage_DungeonClass", "Stage_DungeonDamageRank",
                          "Stage_DungeonDefence"}) {
    EXPECT_TRUE(store().HasKey(key)) << key;
    // The fallback is 0, so a key that was never written cannot pass for the expected 1.
    EXPECT_EQ(ObscuredPrefsManager::Get(key, ObscuredInt(0)), 1) << key;
  }
  EXPECT_EQ(manager->currentStage, 1);
  EXPECT_EQ(manager->CurrentStageType(), Dev::StageType::Normal);
}

TEST_F(StageManagerTest, ResumesAtTheSavedNormalStage) {
  ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(12));
  EXPECT_EQ(Start()->currentStage, 12);
}

TEST_F(StageManagerTest, SavedProgressNeverFalls) {
  StageManager* manager = Start();
  struct Case {
    int offered;
    int expected;
  } cases[] = {{7, 7}, {5, 7}, {7, 7}, {8, 8}, {0, 8}, {-3, 8}};
  for (const Case& c : cases) {
    manager->SetStage(Dev::StageType::Normal, c.offered);
    EXPECT_EQ(manager->GetStage(Dev::StageType::Normal), c.expected) << "offered " << c.offered;
  }
  EXPECT_EQ(manager->GetStage(Dev::StageType::DungeonGold), 1);  // one type's progress leaves the others
}

TEST_F(StageManagerTest, AStoreChangeIsSeenByTheNextRead) {
  StageManager* manager = Start();
  manager->SetStage(Dev::StageType::DungeonGold, 9);
  ObscuredPrefsManager::Set("Stage_DungeonGold", ObscuredInt(3));  // a whole-save restore lowers it
  // Reading 3 after 9 was set shows that GetStage goes to the store each time. The rule against
  // falling binds SetStage, not a direct write to the store.
  EXPECT_EQ(manager->GetStage(Dev::StageType::DungeonGold), 3);
}

TEST_F(StageManagerTest, ATypeOutsideTheEnumerationAnswersOneAndLogs) {
  StageManager* manager = Start();
  // These are the neighbours of the valid range 0 to 7.
  for (int bad : {-1, 8}) {
    engine::LogCapture log;
    EXPECT_EQ(manager->GetStage(static_cast<Dev::StageType>(bad)), 1);
    EXPECT_TRUE(log.Contains("[StageManager] 유효하지 않은 StageType: " + std::to_string(bad)));
    manager->SetStage(static_cast<Dev::StageType>(bad), 50);  // ignored
  }
  EXPECT_EQ(manager->GetStage(Dev::StageType::Normal), 1);
}

}  // namespace
