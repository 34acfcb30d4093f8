#pragma once
// Rewards and content: their managers in "Game".

void RegisterRewards();
