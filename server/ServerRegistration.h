#pragma once
// Accounts, server data and social: their part of the scenes. The title scene "Login" (start-up, content,
// login, nickname), the back-end connection of the game clock (its server time) and, in the game scene, the
// stage ranking on the main screen. A subsystem: it includes ui/ and below and the other subsystems'
// managers, never hud/.

void RegisterServer();
