#pragma once
// The game's scenes composed from every folder's registration, in the one fixed order: foundation, ui,
// combat, stages, growth, pets, server, rewards, economy. The program, its tests and benchmarks share it.

void ComposeGameScenes();
