#pragma once
// Accounts, server data and social: their part of the scenes. For now that is the back-end connection of
// the game clock (its server time); nothing of theirs lives in the game scenes yet.

void RegisterServer();
