#pragma once
// The foundation's part of the scenes: the save monitor, the event bus, the table loader and the bootstrap
// of "Game" (the loading screen of "Loading" is the interface shell's). foundation/ includes engine/ and
// platform/ only; what it needs of a layer above is a hook it declares and the owner fills.

#include <functional>

#include "foundation/tables/TableManager.h"

void RegisterFoundation();
// Where the game scene's table loader reads the tables (set before the scene is built; by default the
// game's asset system).
void SetGameTableLoader(TableManager::Loader loader);
// What builds the localization store once its table has loaded (the interface shell's registration sets
// it; set before the scene is built).
void SetLocalizationStoreBuilder(std::function<void(Entity_Localization&)> builder);
