#pragma once
// The kinds of bonus a cat species' affinity level gives.

#include "foundation/EnumNames.h"

GAME_ENUM(AffinityType, None, SkillAtk, CoolTimeBuff, AllSkillAtk)
