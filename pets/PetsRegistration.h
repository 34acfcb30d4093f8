#pragma once
// The cats' part of the scenes: the cat manager and the collection book in "Game".

void RegisterPets();
