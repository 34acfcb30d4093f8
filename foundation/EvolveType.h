#pragma once
// The hero's evolution kinds; the value is the row of the evolution table and the index of the evolution
// manager's records.

#include "foundation/EnumNames.h"

GAME_ENUM(EvolveType, Atk, MaxHP, LuckboxRatio, CriticalSSAtkRatio, CriticalUUAtkRatio, GoldObtain)
