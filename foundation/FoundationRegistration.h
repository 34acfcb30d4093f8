#pragma once
// The foundation's part of the scenes: the loading screen of "Loading"; the save monitor, the event bus,
// the table loader and the bootstrap of "Game".

#include "foundation/tables/TableManager.h"

void RegisterFoundation();
// Where the game scene's table loader reads the tables (set before the scene is built; by default the
// game's asset system).
void SetGameTableLoader(TableManager::Loader loader);
