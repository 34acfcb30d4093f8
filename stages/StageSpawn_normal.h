#pragma once
// The normal stage's spawner: waves of monsters ahead of the hero at one interval per stage, each wave
// waiting until the field is below the mob limit (tested once per wave, so a wave may overfill it). With
// the stage gauge full, repeat mode shows the boss-ready display and keeps looping; breakthrough mode
// (the saved "Bossbreakthrough", read once per wave) brings two monsters per count and, the moment the
// gauge is full, drops the rest of the wave for the boss and its time gauge.

#include "engine/core/GameObject.h"
#include "stages/StageSpawn.h"

class StageSpawn_normal : public StageSpawn {
 public:
  static constexpr float kMonsterWaitSeconds = 2;  // a monster the pools never deliver is given up after this

  float _minSpawnTime = 0, _maxSpawnTime = 0;          // "minSpawnTime", "maxSpawnTime" (seconds)
  int _randomSpawnMinValue = 0, _randomSpawnMaxValue = 0;  // monsters per wave, upper bound excluded

  void OnEnable() override;  // the base, then the four values from the configuration
  void Init() override;      // the base, then the wave routine
  void SetStage(const StageData& data) override;
  engine::Routine IeSpawnMonster() override;
  void BossSpawn() override {}
  void MonsterSpawnCount() override;

  float interval() const { return _interval; }  // the wave interval drawn for this spawner

 private:
  engine::Routine IeWaves();
  engine::Routine IeBase();
  engine::Routine IeMonsterBossSpawn();
  static bool GaugeFull();

  float _interval = 0;
  bool _loggedMissingMonster = false;
};
