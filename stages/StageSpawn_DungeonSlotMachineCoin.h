#pragma once
// The spawner of that dungeon. For now it does what every spawner does; its fight comes with the dungeon.

#include "stages/StageSpawn.h"

class StageSpawn_DungeonSlotMachineCoin : public StageSpawn {};
