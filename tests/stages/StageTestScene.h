/*
 * SetUp fills the tables before it creates the two managers, then ticks once and leaves
 * Dev::IsPlay false, so a test that needs play turns it on itself. Tests reach the scene through
 * the tables, stages and flow pointers and move time with Run. TearDown puts back the play flag
 * and the random seed, because both are global and would carry over into the next test.
 */
#pragma once
// A game scene for the stage tests: a fresh store, tables with a few normal and dungeon stage rows and
// chosen configuration values, the bus, the stage progress and the flow manager, on a fixed 1/50 s step.

#include <map>
#include <string>

#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "tests/foundation/GameDeviceFixture.h"

class StageTestScene : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    engine::Random::Global().Seed(7);
    tables = AddTables();
    tables->entityStage = std::make_shared<Entity_Stage>();
    for (const char* sheet : {"Normal", "DungeonGold", "DungeonDefence", "DungeonCandy", "DungeonClass",
                              "DungeonSlotMachineCoin", "DungeonDamageRank"}) {
      Entity_Stage::Sheet s{sheet, {}};
      // The bound is inclusive, so a sheet has 121 rows, 0 to 120. Row 5 gets a time of 45, and
      // the integer division puts row 9 in chapter 1 and row 10 in chapter 2.
      for (int i = 0; i <= kRows; ++i) {
        Entity_Stage::Param p;
        p.name = std::string(sheet) + " chapter " + std::to_string(i / 10 + 1);
        p.explain = "1-" + std::to_string(i);
        p.prefab = std::string("Ground_") + sheet;
        p.time = 40.0f + static_cast<float>(i);
        s.list.push_back(p);
      }
      tables->entityStage->sheets.push_back(s);
    }
    tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
    Config({{"timeLimitToClearBoss", "30"}, {"dungeonCandyTime", "45"}, {"rouletteCoinTime", "50"},
            {"minSpawnTime", "2"}, {"maxSpawnTime", "3"}, {"randomSpawnMinValue", "3"},
            {"randomSpawnMaxValue", "5"}, {"bossSpawnRequiredCount", "15"}});
    stages = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    flow = engine::GameObject::Create("StageFlowManager")->AddComponent<StageFlowManager>();
    rt_->Tick();
    // Cleared after the tick, so the test starts stopped whatever the first frame did to the flag.
    Dev::IsPlay = false;
  }
  void TearDown() override {
    Dev::IsPlay = false;
    engine::Random::Global().Seed(engine::Random::kDefaultSeed);
    GameDeviceFixture::TearDown();
  }

  void Config(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values)
      tables->entityGlobalConfig->keyValueManager.AddData(key, ValueType::Float, value);
  }

  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest tick, since the division may land just
    // under a whole number: 15.1 s at 1/50 s is 755 ticks.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) rt_->Tick();
  }

  static constexpr int kRows = 120;
  TableManager* tables = nullptr;
  StageManager* stages = nullptr;
  StageFlowManager* flow = nullptr;
};
