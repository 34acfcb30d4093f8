#pragma once
// Draws, shop and ads: their managers in "Game".

void RegisterEconomy();
