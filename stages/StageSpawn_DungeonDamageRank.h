#pragma once
// The damage-rank dungeon: once play starts, its gauge (with the board's top ten) and one unkillable boss
// for the gauge's 30 seconds; the run ends by time-out or exit, and the boss submits the total as it goes.

#include "stages/StageSpawn.h"

class StageSpawn_DungeonDamageRank : public StageSpawn {
 public:
  static constexpr engine::Vector3 kBossPosition{18.33f, 0, 0};

  void Init() override;
  engine::Routine IeSpawnMonster() override;

 private:
  engine::Routine IeBase();
};
