#pragma once
// What the two sign-in stand-ins share: the device's stand-in account and the issuer on the server. The
// account is a random 256-bit secret in its own file in the data folder, outside the game's store (as a
// phone keeps its accounts outside an app's data); the issuer turns it into a code or a token.

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace PlayFab {

class SignInStandIn {
 public:
  static inline std::filesystem::path accountFile;  // set by the app; empty: no account can be kept

  static bool HasAccount();                   // the device is signed in to its stand-in account
  // The account's secret, created (owner-only file) when `create` and missing; empty when none or unreadable.
  static std::string AccountSecret(bool create);
  // Asks the issuer (`route` on the back end's address) with the secret; `done` gets the answer's data, or
  // null on any failure, once, on the main thread.
  static void Issue(const char* route, const std::string& secret, std::function<void(const nlohmann::json& data)> done);
  // The same for any body the stand-in providers take (the store's purchase carries more than the secret).
  static void Post(const char* route, nlohmann::json body, std::function<void(const nlohmann::json& data)> done);
};

}  // namespace PlayFab
