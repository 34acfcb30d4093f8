#pragma once
// Draws, shop and ads: their managers in "Game". A subsystem: it includes ui/ and below and the other
// subsystems' managers, never hud/.

void RegisterEconomy();
