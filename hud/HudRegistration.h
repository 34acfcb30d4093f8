#pragma once
// The game screen's part of the scenes. hud/ sits above every subsystem: the game screen and its HUD
// receivers, the feature menu openers and badges, the content lock's locker, tutorials, death advice, the hero
// preview, the mission pointer's effect and the dialogue, which read many subsystems. It may include every
// folder below it; nothing below includes hud/ (what a subsystem asks of it goes through ui/GameScreenHooks.h).

void RegisterHud();
void RegisterHudTemplates();  // the game screen's popup templates alone (RegisterHud registers them too)
