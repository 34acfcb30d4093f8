#pragma once
// The battle's part of the scenes: the hero's spawner and the stage gauge in "Game", and the templates of
// the hero, the cat actor, the monster base and every field model. A subsystem: it includes ui/ and below and
// the other subsystems' managers, never hud/.

void RegisterCombat();
void RegisterCombatTemplates();  // the templates alone (and the pool holder's names for them)
