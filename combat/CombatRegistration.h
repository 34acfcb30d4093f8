#pragma once
// The battle's part of the scenes: the hero's spawner in "Game" and the hero's template.

void RegisterCombat();
