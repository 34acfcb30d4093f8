#pragma once
// The stages' part of the scenes: the stage, stage-flow, spawn, survival-boost and ground managers of
// "Game", the stage HUD on its canvas, and the time gauge, move-stage popup and ground templates. A subsystem:
// it includes ui/ and below and the other subsystems' managers, never hud/.

void RegisterStages();
