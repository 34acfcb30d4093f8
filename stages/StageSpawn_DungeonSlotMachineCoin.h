#pragma once
// The slot-coin dungeon: one boss with the hit points of the stage being played and a fixed time to kill it.
// The kill pays the row's coins through the result popup and records the stage; the time-out or the exit
// popup fails the run without reward. After the kill the gauge is gone, so the time can no longer fail it.

#include "stages/StageSpawn.h"

class StageSpawn_DungeonSlotMachineCoin : public StageSpawn {
 public:
  static constexpr engine::Vector3 kBossPosition{30, 0, 0};

  void Init() override;
  engine::Routine IeSpawnMonster() override;
  void StageClear();  // the boss's kill

  static engine::Routine GetRewards(int stage);  // values only: it outlives the spawner

 private:
  engine::Routine EndCheck();
  static engine::Routine IeBase(std::function<void()> onComplete);
};
