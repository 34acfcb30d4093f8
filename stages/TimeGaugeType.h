#pragma once
// The kinds of time gauge: which limit a gauge counts down and which template shows it.

#include "foundation/EnumNames.h"

GAME_ENUM(TimeGaugeType, BossTime, DungeonCandy, DungeonRouletteCoin, DungeonGold, DungeonDamageRank, DungeonClass,
          DungeonDefence, None)
