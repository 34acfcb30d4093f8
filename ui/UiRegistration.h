#pragma once
// The interface shell's part of the scenes: the prologue screen of "Loading"; the camera rig and the badge
// registry of "Game".

void RegisterUi();
