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

 protected:
  // ---- what a dungeon of such waves sets (the defence dungeon's are its own)
  struct Waves {
    float interval = 0;  // seconds between waves
    int size = 1;        // monsters a wave
    int total = 0;       // monsters a run
  };
  static constexpr float kBaseDeliveryTimeout = 2;  // a monster base not handed over by then is given up
  virtual Dev::StageType Mode() const { return Dev::StageType::DungeonGold; }
  virtual Dev::MonsterType MonsterKind() const { return Dev::MonsterType::DungeonGold; }
  virtual TimeGaugeType Gauge() const { return TimeGaugeType::DungeonGold; }
  virtual Waves DrawWaves();  // once a run, when the gauge is up
  virtual bool GoldBuff() const { return true; }  // the clear's pay
  virtual engine::Routine StageClear();           // once the field is empty: pays, records, the popup
  engine::Routine IeBase();                       // one monster ahead of the hero
};
