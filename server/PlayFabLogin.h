#pragma once
// Signs the player in to the back end and holds the identity the rest of the game reads: the player id, the
// display name and which outside identity the session came from. One instance for the app's life, kept
// across scene loads. Until the title scene exists the app creates it and runs the guest login
// (LoginWithCustomId) at start; the Google and Apple flows come with the title scene.
//
// The device keeps the public session identifier of its last login under "PlayFabSession", never the
// session ticket: the second-device check compares identifiers, so no secret is stored.

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/Singleton.h"
#include "platform/PlayFabModels.h"

enum class LoginPlatformType : int32_t { None = 0, Apple = 1, Google = 2 };

class PlayFabLogin : public Singleton<PlayFabLogin> {
 public:
  static constexpr const char* kAnonIdKey = "anon_id";              // the guest custom id (registered save)
  static constexpr const char* kPlayFabSessionKey = "PlayFabSession";  // own session identifier (plain write)

  // ---- state others read
  LoginPlatformType loginPlatformType = LoginPlatformType::None;  // None: guest (custom id)
  bool isSuccess = false;  // logged in and the display name is known
  std::string displayId;   // the display name (nickname)
  std::string playfabId;   // the back-end player id
  std::string buildVer;    // the app version, taken at creation

  bool IsLoggedIn() const { return isSuccess; }
  const std::string& PlayFabID() const { return playfabId; }
  const std::string& DisplayID() const { return displayId; }

  void Awake() override;  // kept across scene loads; takes the app version

  // ---- login
  // The guest login: the stored (or a new) custom id, account created when missing. Ends when the
  // back end has answered; the display name follows through CheckDisplayName.
  engine::Routine LoginWithCustomId();
  // Asks for the account info; a named account completes the login (isSuccess). An unnamed one waits for
  // a nickname, which the nickname panel registers.
  void CheckDisplayName();
  // The guest custom id, created (128 random bits as 32 lower-case hex digits) and saved when absent.
  static std::string GetOrCreateAnonID();
  // A progress line of the login: to the diagnostic log (the title's debug text joins with the title scene).
  static void DebugAndText(const std::string& text);

 private:
  void OnLoginSuccess(const PlayFab::LoginResult& result);
  void OnLoginFailure(const PlayFab::PlayFabError& error);
};
