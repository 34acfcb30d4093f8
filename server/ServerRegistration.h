#pragma once
// Accounts, server data and social: their part of the scenes (nothing of theirs lives in the game
// scenes yet).

void RegisterServer();
