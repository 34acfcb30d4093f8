#pragma once
// The game's scenes, composed from every game folder's registration in a fixed order, and the start of a
// run: "Loading" opens with "Game" behind it.

#include <string>

// Composes "Login", "Loading" and "Game" from the folders (foundation, ui, combat, stages, growth, pets, server,
// rewards, economy) and installs them; the loading lines go to the log as they are shown.
void RegisterGameScenes();
// Opens the title "Login" (which logs in and opens "Loading" with "Game" behind it), or, without the title,
// "Loading" at once; with autoplay, a driver taps what waits for a tap. openMenu: a menu button the driver
// taps once the game runs (empty: none).
void StartGameScenes(bool autoplay = true, bool throughTitle = true, const std::string& openMenu = {},
                     const std::string& login = "guest");
// What the program returns: 0, or kStartupFailedExitCode once start-up could not complete (it then quits).
int GameScenesExitCode();
// One line of how the run stands (stage, gold, level), printed once a game minute.
std::string GameProgressLine();

inline constexpr int kStartupFailedExitCode = 3;
