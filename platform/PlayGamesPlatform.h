#pragma once
// The Google Play Games sign-in as the game calls it: activation, silent and manual sign-in, and
// server-side access (a single-use server auth code). The stand-in signs in to the device's stand-in
// account (SignInStandIn); the server's issuer hands out the codes.

#include <functional>
#include <string>

namespace PlayFab {

enum class SignInStatus { Success, InternalError, Canceled };
const char* SignInStatusName(SignInStatus status);

class PlayGamesPlatform {
 public:
  static void Activate();               // makes the platform the game's (once, at start)
  static PlayGamesPlatform& Instance();
  static bool isActivated();

  // Silent sign-in: Success only when the device already has its account; never asks the player.
  void Authenticate(std::function<void(SignInStatus)> callback);
  // The sign-in the player starts: chooses (creates) the device's account.
  void ManuallyAuthenticate(std::function<void(SignInStatus)> callback);
  // A fresh single-use server auth code; empty on any failure. forceRefreshToken is kept for the SDK's shape.
  void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string& code)> callback);
  const std::string& GetUserId() const { return userId_; }  // the signed-in player's id, once a code was issued

 private:
  std::string userId_;
};

}  // namespace PlayFab
