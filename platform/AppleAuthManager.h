#pragma once
// Sign in with Apple as the game calls it: a manager that answers through its per-frame Update, and a
// login that yields an Apple ID credential (identity token and user id). The stand-in signs in to the
// device's stand-in account; the server's issuer signs the token. Supported only where the build says so
// (not on a desktop, where the Apple button stays hidden).

#include <functional>
#include <memory>
#include <string>

namespace PlayFab {

struct AppleIdCredential {
  std::string IdentityToken;  // the token's bytes (UTF-8 text)
  std::string User;           // the Apple user id
};

enum class LoginOptions { None, IncludeEmail, IncludeFullName };

class AppleAuthManager {
 public:
  static inline bool platformSupported = false;  // a build setting; tests turn it on
  static bool IsCurrentPlatformSupported() { return platformSupported; }

  // Starts a login; its answer is delivered by a later Update.
  void LoginWithAppleId(LoginOptions options, std::function<void(const AppleIdCredential&)> onSuccess,
                        std::function<void(const std::string& error)> onError);
  void Update();  // delivers answers that have arrived

 private:
  // Shared with the answer in flight, so a manager gone before it arrives is never touched.
  std::shared_ptr<std::function<void()>> pending_ = std::make_shared<std::function<void()>>();
};

}  // namespace PlayFab
