#pragma once
// What the game scene's bootstrap waits for and does with the managers above foundation, in the order the first
// start waits for them.

#include "foundation/Admin.h"

GameStartSteps ComposedGameStartSteps();
