#pragma once
// Rewards and content: their managers in "Game". A subsystem: it includes ui/ and below and the other
// subsystems' managers, never hud/.

void RegisterRewards();
