#pragma once
// Character growth's part of the scenes: its managers in "Game".

void RegisterGrowth();
