#pragma once
// Character growth's part of the scenes: its managers in "Game". A subsystem: it includes ui/ and below and
// the other subsystems' managers, never hud/.

void RegisterGrowth();
