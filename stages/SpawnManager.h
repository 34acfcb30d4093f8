#pragma once
// The monsters on the field, the mob limit and the spawn counter; on every stage transition it replaces
// the spawner by the one of the new stage type. On a normal stage the live list is kept in field order
// (by z) every fixed step; attackers pick their targets from it.

#include <vector>

#include "combat/Monster.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"
#include "stages/StageSpawn.h"

class SpawnManager : public Singleton<SpawnManager> {
 public:
  static constexpr int kBaseMobLimit = 8;

  std::vector<engine::Ref<Monster>> monsters;  // alive on the field; a monster adds and removes itself
  int mobSpawnCount = 0;                       // monsters spawned in the current stage
  engine::Ref<StageSpawn> stageSpawn;          // the current spawner; none during a swap
  bool isInit = false;                         // true from creation
  int killCount = 0;                           // monsters killed since the game scene started (cats' too)
  int heroDeathCount = 0;                      // the hero's deaths since then

  int MobLimitCount() const { return mobLimitCount; }
  void MobLimitCount(int value) { mobLimitCount = value < 2 ? 1 : value; }  // below 2 is stored as 1

  void Init(const StageData& data);  // the transition: starts the swap routine
  void ResetData();                  // no live monsters, both spawn counters 0
  // Debug counter: the label "MonsterSpawnCountTmp", when registered, shows the live monsters.
  void MonsterSpawnCount();

  void Awake() override;
  void Start() override;  // hears the stage transitions, the kills and the hero's deaths
  void FixedUpdate() override;

 private:
  engine::Routine IeInit(StageData data);
  engine::Routine IeStageLoad(StageData data);
  template <class T>
  void AddSpawner();

  int mobLimitCount = kBaseMobLimit;
  EventSubscription _stageTransition, _kills, _deaths;
};
