#pragma once
// Which side of the player's team an attacker is: the hero or a cat.

#include "foundation/EnumNames.h"

GAME_ENUM(PlayerType, normal, pet)
