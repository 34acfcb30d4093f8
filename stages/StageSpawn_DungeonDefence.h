#pragma once
// The defence dungeon: the hero stands while exactly 100 monsters walk in, in waves of one size drawn for
// the run (5 to 9) at one pause drawn for the run (2 to 5 s). When all are out and the field is empty the
// run is cleared and pays the gold dungeon's reward for the gold stage, as the gold dungeon does; the gauge
// running out, the hero's death or the exit fail it without reward.

#include <functional>

#include "stages/StageSpawn.h"

class StageSpawn_DungeonDefence : public StageSpawn {
 public:
  static constexpr int kSpawnLimit = 100;
  static constexpr int kMobLimit = 16;                 // set for the run; the waves do not consult it
  static constexpr float kClearWait = 5;               // the clear waits this long even on an empty field
  static constexpr float kBaseDeliveryTimeout = 2;     // a monster base not handed over by then is given up

  float spawnInterval = 0;  // drawn at the start of the run
  int waveSize = 0;         // drawn at the start of the run

  void Init() override;
  void SetStage(const StageData& data) override;
  engine::Routine IeSpawnMonster() override;
  void MonsterSpawnCount() override;

 private:
  engine::Routine StageClear();
  // One monster ahead of the hero; onDone runs once it is out (or given up). Values only: it runs on the
  // shared routine host.
  static engine::Routine IeBase(std::function<void()> onDone);
};
