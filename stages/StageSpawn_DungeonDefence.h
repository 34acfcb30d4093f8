#pragma once
// The defence dungeon: the gold dungeon's waves, clear and pay with its own draws. The hero stands while
// exactly 100 monsters walk in, in waves of one size drawn for the run (5 to 9) at one pause drawn for the
// run (2 to 5 s). When all are out, 5 s have passed and the field is empty, the run pays the gold dungeon's
// reward for the gold stage (without the gold buff) as the gold dungeon does; the gauge running out, the
// hero's death or the exit fail it without reward.

#include "stages/StageSpawn_DungeonGold.h"

class StageSpawn_DungeonDefence : public StageSpawn_DungeonGold {
 public:
  static constexpr int kSpawnLimit = 100;
  static constexpr int kMobLimit = 16;    // set for the run; the waves do not consult it
  static constexpr float kClearWait = 5;  // the clear waits this long even on an empty field

  float spawnInterval = 0;  // drawn at the start of the run
  int waveSize = 0;         // drawn at the start of the run

  void Init() override;

 protected:
  Dev::StageType Mode() const override { return Dev::StageType::DungeonDefence; }
  Dev::MonsterType MonsterKind() const override { return Dev::MonsterType::DungeonDefence; }
  TimeGaugeType Gauge() const override { return TimeGaugeType::DungeonDefence; }
  Waves DrawWaves() override;
  bool GoldBuff() const override { return false; }
  engine::Routine StageClear() override;
};
