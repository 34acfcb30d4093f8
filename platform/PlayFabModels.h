#pragma once
// The requests, results and error record of the back-end client, with the field names the game reads.
//
// Sections: errors · login and account · user data · title data · time

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

namespace PlayFab {

// ---- errors

// Numeric codes as the server sends them, plus the client's own below 1000 (no answer, unreadable answer).
enum class PlayFabErrorCode : int {
  Success = 0,
  Unknown = 1,           // an error answer without a code
  ConnectionError = 2,   // no answer arrived (server down, time-out, client not configured)
  JsonParseError = 3,    // an answer arrived that is not the expected JSON
  InvalidParams = 1000,
  AccountNotFound = 1001,
  NotAuthenticated = 1100,
  SessionExpired = 1101,
  NotAuthorized = 1102,
  RouteNotFound = 1103,
  MethodNotAllowed = 1104,
  RequestTooLarge = 1105,
  MalformedJson = 1106,
  MalformedRequest = 1107,
  KeyNotWritable = 1110,
  KeyNotRemovable = 1111,
  ValueTooLarge = 1120,
  TooManyKeys = 1121,
  UserDataFull = 1122,
  InvalidKeyName = 1123,
  InternalError = 1140,
  StorageUnavailable = 1141,
  // ---- sign-in with outside identities, links and display names
  NameNotAvailable = 1007,
  NameTaken = 1009,
  InvalidAuthCode = 1170,
  AuthCodeExpired = 1171,
  AuthCodeAlreadyUsed = 1172,
  InvalidIdentityToken = 1173,
  IdentityTokenExpired = 1174,
  LinkedAccountAlreadyClaimed = 1175,
  AccountAlreadyLinked = 1176,
  AccountNotLinked = 1177,
  InvalidStandInAccount = 1178,
};

struct PlayFabError {
  int HttpCode = 0;                                   // HTTP status; 0 when no answer arrived
  PlayFabErrorCode Error = PlayFabErrorCode::Unknown;  // the numeric code callers test
  std::string ErrorName;                              // the code's stable name ("AccountNotFound")
  std::string ErrorMessage;                           // what went wrong, for the log
  std::string GenerateErrorReport() const;            // one line for the log: name, code and message
};

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;

// ---- login and account

struct GetPlayerCombinedInfoRequestParams {
  bool GetUserAccountInfo = false;  // the login answer carries the account info
};

struct UserTitleInfo {
  std::string DisplayName;  // empty until a nickname is set
  std::string Created;      // UTC, "yyyy-MM-ddTHH:mm:ss.fffZ"
};

struct UserGooglePlayGamesInfo {
  std::string GooglePlayGamesPlayerId;
};
struct UserGoogleInfo {
  std::string GoogleId;
};
struct UserAppleIdInfo {
  std::string AppleSubjectId;
};
struct UserGameCenterInfo {
  std::string GameCenterId;
};

struct UserAccountInfo {
  std::string PlayFabId;
  std::string Created;
  UserTitleInfo TitleInfo;
  // Linked outside identities; absent when none is linked.
  std::optional<UserGooglePlayGamesInfo> GooglePlayGamesInfo;
  std::optional<UserGoogleInfo> GoogleInfo;
  std::optional<UserAppleIdInfo> AppleAccountInfo;
  std::optional<UserGameCenterInfo> GameCenterInfo;
};

struct GetPlayerCombinedInfoResultPayload {
  std::optional<UserAccountInfo> AccountInfo;
};

struct LoginWithCustomIDRequest {
  std::string CustomId;
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;  // secret: kept by the client for later calls, never logged or stored
  std::string SessionId;      // public identifier of this login, also published under "PlayFabSessionKey"
  bool NewlyCreated = false;
  std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
};

struct GetAccountInfoRequest {
  std::string TitleDisplayName;  // non-empty: look another account up by display name (id and name only)
};
struct GetAccountInfoResult {
  UserAccountInfo AccountInfo;
};

// ---- outside identities and display names

struct LoginWithGooglePlayGamesServicesRequest {
  std::string ServerAuthCode;  // single-use, from the sign-in's server-side access
  bool CreateAccount = false;
  std::string TitleId;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithAppleRequest {
  std::string IdentityToken;  // signed by the provider
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LinkGooglePlayGamesServicesAccountRequest {
  std::string ServerAuthCode;
  bool ForceLink = false;  // take the identity from the account that holds it
};
struct LinkAppleRequest {
  std::string IdentityToken;
  bool ForceLink = false;
};
struct UnlinkGooglePlayGamesServicesAccountRequest {};
struct UnlinkAppleRequest {};
struct EmptyResult {};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

// ---- user data

enum class UserDataPermission { Private, Public };

struct UserDataRecord {
  std::string Value;
  std::string LastUpdated;  // UTC, "yyyy-MM-ddTHH:mm:ss.fffZ"
  UserDataPermission Permission = UserDataPermission::Private;
};

struct GetUserDataRequest {
  std::vector<std::string> Keys;  // empty: every key
  std::string PlayFabId;          // empty or the logged-in player's own id
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
};

struct UpdateUserDataRequest {
  std::map<std::string, std::string> Data;
  std::vector<std::string> KeysToRemove;  // applied together with Data
  std::optional<UserDataPermission> Permission;  // Private when not given
};
struct UpdateUserDataResult {};

// ---- title data

struct GetTitleDataRequest {
  std::vector<std::string> Keys;  // empty: every key
};
struct GetTitleDataResult {
  std::map<std::string, std::string> Data;
};

// ---- time

struct GetTimeRequest {};
struct GetTimeResult {
  engine::DateTime Time;  // the server's UTC now
};

}  // namespace PlayFab
