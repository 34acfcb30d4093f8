/*
 * Makes the inherited monsters-left line count from the defence dungeon's spawn limit.
 */
#include "stages/TimeGauge_DungeonDefence.h"

#include "stages/StageSpawn_DungeonDefence.h"

int TimeGauge_DungeonDefence::MonsterTotal() const { return StageSpawn_DungeonDefence::kSpawnLimit; }
