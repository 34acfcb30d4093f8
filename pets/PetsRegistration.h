#pragma once
// The cats' part of the scenes: the cat manager and the collection book in "Game". A subsystem: it includes
// ui/ and below and the other subsystems' managers, never hud/.

void RegisterPets();
