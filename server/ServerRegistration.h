#pragma once
// Accounts, server data and social: their part of the scenes. The title scene "Login" (start-up, content,
// login, nickname) and the back-end connection of the game clock (its server time).

void RegisterServer();
