#pragma once
// The login routines per identity: the keys from the sign-in services (a Google server auth code, an
// Apple identity token) and the back-end logins with them or with the guest custom id. Each calls its
// callback exactly once, as its last step. Credentials are never logged.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "platform/PlayFabModels.h"

// The summary of an account's last whole save (every field text).
struct LastSaveInfo {
  std::string Name;
  std::string Time;
  std::string Lv;
  static bool Parse(const std::string& json, LastSaveInfo& out, std::string& error);  // null: an empty record
};

class LoginUtil {
 public:
  static constexpr const char* kPlayFabSessionKey = "PlayFabSession";
  static constexpr const char* kLoginKey = "Login";
  static constexpr const char* kTokenKey = "Token";
  static constexpr const char* kUserIdKey = "UserId";
  static inline std::string titleId = "IdleCats";  // the back-end title id (a build setting)

  // (success, server auth code, player id)
  static engine::Routine IeGetGoogleKey(std::function<void(bool, std::string, std::string)> callback);
  // (success, identity token, user id); ends at once where Sign in with Apple is not supported.
  static engine::Routine IeGetAppleKey(std::function<void(bool, std::string, std::string)> callback);
  // (has account, last save); leaves the client logged out of every account.
  static engine::Routine IeGetAppleOnlyData(std::string token, std::function<void(bool, LastSaveInfo)> callback);
  // (has account, last save, code, player id); on success the client stays logged in as that account.
  static engine::Routine IeCheckGPGSAccountDataOnly(
      std::function<void(bool, LastSaveInfo, std::string, std::string)> callback);
  static engine::Routine LoginToPlayStartAppleToken(
      std::string token, std::function<void(std::optional<PlayFab::LoginResult>, bool)> callback);
  static engine::Routine LoginWithExistingAppleAccount(
      std::string token, std::function<void(std::optional<PlayFab::LoginResult>, bool)> callback);
  static engine::Routine LoginWithCustomID(std::function<void(bool)> callback);

  // The device keeps the public session id (never the ticket) and "Login", both plain writes.
  static void KeepSession(const PlayFab::LoginResult& result, bool markLogin);
  // The last save named in user data, when there is one ("LastSaveInfo").
  static bool ReadLastSave(const PlayFab::GetUserDataResult& data, LastSaveInfo& out, std::string& error);
};
