#pragma once
// Accounts, server data and social: their part of the scenes. The back-end connection of the game clock
// (its server time) and, in the game scene, the stage ranking on the main screen.

void RegisterServer();
