#pragma once
// The gold dungeon: waves of gold monsters from the row of the gold stage being played, a fixed number a
// wave at a fixed interval, until the row's count has come; when the field is empty the dungeon is cleared,
// pays the row's gold (with the gold buff), records the stage and opens the result popup. The time gauge
// running out, the hero's death or the exit popup fail it without reward.

#include "stages/StageSpawn.h"

class StageSpawn_DungeonGold : public StageSpawn {
 public:
  void Init() override;
  void SetStage(const StageData& data) override;
  engine::Routine IeSpawnMonster() override;
  void MonsterSpawnCount() override;

  // The gold paid for clearing that stage: the row's reward, with the gold buff's bonus unless left out.
  static engine::BigDouble Reward(int stage, bool goldBuff = true);
  // Pays, records and opens the result popup for that stage (values only: it outlives the spawner). The
  // defence dungeon pays this too, without the buff.
  static engine::Routine GetRewards(int stage, bool goldBuff = true);

 private:
  engine::Routine StageClear();
  engine::Routine IeBase();
};
