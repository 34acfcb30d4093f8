#pragma once
// The base of every spawner: the component that decides which monsters appear on a stage, when, and when
// the stage ends. SpawnManager adds the spawner of the stage type at each transition; the transition
// stops the old one before it is destroyed. TimeGague puts a time gauge of a type on the screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/GameEvent.h"
#include "foundation/StageData.h"
#include "stages/TimeGaugeType.h"

class StageSpawn : public engine::Component {
 public:
  engine::Vector3 TimeGaugePos{0, 200, 0};  // the gauge's place on the stage-gauge layer: under the stage HUD

  void OnEnable() override;   // SetStage hears the stage transitions (never twice)
  void OnDisable() override;  // and stops hearing them

  virtual void Init();                           // stops its routines, zeroes both spawn counters
  virtual void SetStage(const StageData& data);  // a transition stops the spawner
  virtual void Stop();                           // stops its routines
  virtual engine::Routine IeSpawnMonster();      // waits for play, then one frame
  virtual void BossSpawn() {}
  virtual void MonsterSpawnCount() {}            // after each spawn
  virtual void StageEnd();                       // stops the hero
  void TimeGague(TimeGaugeType type);            // the time gauge of that type (None: nothing)

  // The template of a gauge type, empty for None.
  static const char* TimeGaugeTemplate(TimeGaugeType type);

  // Where a field monster appears, `across` from the hero's depth: on the ground just inside the right
  // edge of what the main camera shows left of the side menu, never nearer the hero than kSpawnAheadMin;
  // without a camera, kSpawnAheadMin ahead.
  static engine::Vector3 FieldSpawnPoint(const engine::Vector3& hero, float across);
  static constexpr float kSpawnNear = -2.0f, kSpawnFar = 3.0f;  // `across` range: nearer the camera is below
  static constexpr float kFieldRight = 0.84f;  // fraction of the screen's width where the side menu starts
  static constexpr float kSpawnInset = 0.9f;   // world units inside that edge, so the whole body shows
  static constexpr float kSpawnAheadMin = 3.5f;

 private:
  EventSubscription _stageTransition;
};
