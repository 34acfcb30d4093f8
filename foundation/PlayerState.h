#pragma once
// What an actor on the player's side is doing.

#include "foundation/EnumNames.h"

GAME_ENUM(PlayerState, Idle, Moving, Attacking, AllStop)
