#pragma once
// The game's scenes composed from every folder's registration, in the one fixed order: foundation, ui,
// combat, stages, growth, pets, server, rewards, economy. The program, the tests that boot the composed
// game and the start-up benchmark share it.

void ComposeGameScenes();
