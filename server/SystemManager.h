#pragma once
// The server watch of the game scene: closes a running game when an operator asks. Every 10 s it reads the
// maintenance switch and the lowest allowed app version (title data); every 11 s this account's session
// key and lock (user data). Only the keys it tests are read, and nothing is read while a save uploads.
// The session key is the server's, published at each login: the device compares it with its own.
//
//   maintenance on or a newer minimum version: closes 60 s later; lock: 10 s; a login elsewhere: 5 s.

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/Singleton.h"

class SystemManager : public Singleton<SystemManager> {
 public:
  static constexpr float kVersionPassSeconds = 10;  // between maintenance and version checks
  static constexpr float kSessionPassSeconds = 10;  // before each session and lock check
  static constexpr float kSessionRestSeconds = 1;   // after it
  static constexpr float kSavingRecheckSeconds = 1;

  std::string PlayFabSession;  // this device's session id of its last login ("PlayFabSession")
  bool isSystemoff = false;    // a loop has ended with a closing notice

  void Start() override;  // starts both loops

  // "true"/"false" in any letter case, blanks around allowed; anything else is no maintenance.
  static bool ReadsTrue(std::string_view text);
  // Logs the text once as a warning and shows it with a countdown that quits the game.
  static void ShowClosing(const std::string& text, int seconds);

 private:
  engine::Routine CheckVersionBeforeLogin();
  engine::Routine CheckDoubleLogin();
};
