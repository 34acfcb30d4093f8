#pragma once
// The stage gauge of a normal stage: the kills counted toward the number that readies the boss, shown as
// the fill of the stage bar beside the stage's name. The count never passes the threshold; the normal
// spawner reads it, spawns the boss and resets it.

#include <vector>

#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/StageTables.h"

class StageData;

class GameTimeSystem : public Singleton<GameTimeSystem> {
 public:
  static constexpr const char* kStageLabel = "StageTimeGageTmp";  // the stage name label, when the scene has it

  GameEvent<> _poolingEvent;                    // not raised
  EventSubscription _stageTransition;           // the stage-transition subscription
  bool shouldRunGameTime = true;                // the gauge routine ends when lowered
  engine::Coroutine _gameTimeRoutine;
  std::vector<Entity_Stage::Param> _table;      // the stage rows of the first sheet
  int monsterSpawnCount = 0;                    // kills counted on this stage
  float _cachedBossSpawnRequiredCount = 0;      // "bossSpawnRequiredCount"
  bool isInit = false;                          // the threshold and the rows are cached

  void Awake() override;                        // starts IeInit
  void Init() { RestartTimeRoutine(); }         // the spawner's stage load
  void RestartTimeRoutine();                    // one gauge routine at a time
  void MonsterDie();                            // a finished death: one more, up to the threshold
  void TimeImg();                               // redraws the bar and the label

 private:
  engine::Routine IeInit();
  engine::Routine IeGameTime();
};
