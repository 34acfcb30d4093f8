#pragma once
// A monster's animation state.

#include "foundation/EnumNames.h"

GAME_ENUM(MonsterAniType, Idle, Walk, Attack, Die, PreDie)
