#pragma once
// The requests, results and error record of the back-end client, with the field names the game reads.
//
// Sections: errors · login and account · user data · title data · time · statistics and leaderboards ·
// catalogue, inventory, coupons and server functions

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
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
  // statistics and leaderboards
  UnknownStatistic = 1130,          // no statistic of that name is configured
  StatisticValueNegative = 1131,    // scores are never below 0
  StatisticValueAboveMax = 1132,    // above the statistic's configured largest value
  StatisticValueNotInt32 = 1133,    // not a whole number within 32 bits
  TooManyStatistics = 1134,         // more statistics in one update than allowed
  LeaderboardRangeInvalid = 1135,   // StartPosition below 0, or MaxResultsCount not 1 to 100
  RankingJobBusy = 1136,            // the ranking job already runs (here or in another server process)
  InternalError = 1140,
  StorageUnavailable = 1141,
  ServerBusy = 1142,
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
  // ---- chat
  ChatTooFast = 1190,
  ChatTextTooLong = 1191,
  ChatTextInvalid = 1192,
  ChatFieldInvalid = 1193,
  ChatNoDisplayName = 1194,
  // ---- inventory, grants, coupons, root entries, deletion
  ItemNotFound = 1150,
  CatalogItemNotFound = 1151,
  GrantRefused = 1152,
  CouponNotFound = 1153,
  CouponNotActive = 1154,
  CouponUsedUp = 1155,
  CouponAlreadyRedeemed = 1156,
  TooManyCouponAttempts = 1157,
  AccountDeleted = 1158,
  RootEntryUnreadable = 1159,
  AmountOutOfRange = 1160,
  FunctionNotFound = 1161,
  InvalidCatalog = 1162,
  GracePeriodNotOver = 1163,
  AccountNotDeleted = 1164,
  ReceiptInvalid = 1180,
  ReceiptNotYours = 1181,
  ProductNotSold = 1182,
  PurchaseLimitExceeded = 1183,
  AttendanceRefused = 1200,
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

// An operator notice for the server's webhooks: Type "Purchase" or "ToDev".
struct PostOperatorNoticeRequest {
  std::string Type;
  std::string Content;
};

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

// ---- statistics and leaderboards

struct StatisticUpdate {
  std::string StatisticName;
  int Value = 0;
};
struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};
struct UpdatePlayerStatisticsResult {};

struct PlayerLeaderboardEntry {
  int Position = 0;  // from 0, best first
  std::string PlayFabId;
  std::string DisplayName;
  int StatValue = 0;
};

struct GetLeaderboardRequest {
  std::string StatisticName;
  int StartPosition = 0;
  int MaxResultsCount = 10;  // 1 to 100
};
struct GetLeaderboardResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  int MaxResultsCount = 1;  // the window around the logged-in player, the player first when 1
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;  // empty while the player has no value
};

// ---- catalogue, inventory, coupons and server functions

struct CatalogItemBundleInfo {
  std::vector<std::string> BundledItems;  // the item ids a bundle grants beside itself
};

struct CatalogItem {
  std::string ItemId;
  std::string DisplayName;
  std::string CustomData;  // a JSON text of the item's goods data; empty when it has none
  std::optional<CatalogItemBundleInfo> Bundle;
};

struct GetCatalogItemsRequest {
  std::string CatalogVersion;  // empty: the default catalogue
};
struct GetCatalogItemsResult {
  std::vector<CatalogItem> Catalog;
};

struct ItemInstance {
  std::string ItemId;
  std::string ItemInstanceId;                    // the id a consume names
  std::map<std::string, std::string> CustomData;  // empty when the instance carries none
  std::optional<std::string> BundleParent;        // instance id of the bundle this part came with
  std::vector<std::string> BundleContents;        // on a bundle's own instance: the item ids of its parts
  std::optional<engine::DateTime> Expiration;     // UTC; none for an item that does not expire
};

struct GetUserInventoryRequest {};
struct GetUserInventoryResult {
  std::vector<ItemInstance> Inventory;  // in grant order
};

struct ConsumeItemRequest {
  std::string ItemInstanceId;
  int ConsumeCount = 1;  // the server takes 1 only
};
struct ConsumeItemResult {
  std::string ItemInstanceId;
  int RemainingUses = 0;
};

struct RedeemCouponRequest {
  std::string CouponCode;
  std::string CatalogVersion;  // empty: the default catalogue
};
struct RedeemCouponResult {
  std::vector<ItemInstance> GrantedItems;
};

// A purchase paid with money, as the store's receipt of it.
struct ValidateStorePurchaseRequest {
  std::string ReceiptJson;
  std::string Signature;
};
struct ValidateStorePurchaseResult {
  std::string OrderId;
  std::string ProductId;
  std::string RootKey;                          // "Shop", or "Costume" for a costume
  nlohmann::json Data = nlohmann::json::object();  // the root key's written map
};

struct ExecuteCloudScriptRequest {
  std::string FunctionName;
  nlohmann::json FunctionParameter = nlohmann::json::object();
  bool GeneratePlayStreamEvent = false;
};
struct ExecuteCloudScriptResult {
  std::string FunctionName;
  nlohmann::json FunctionResult;  // what the function answered
};

}  // namespace PlayFab
