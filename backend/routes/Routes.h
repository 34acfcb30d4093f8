#pragma once
// The operations of the server, registered on a router.
//
// Client operations (POST, JSON body; all but the login need the header X-Session-Ticket):
//   /Client/LoginWithCustomID   {CustomId, CreateAccount?, InfoRequestParameters?{GetUserAccountInfo}}
//   /Client/GetAccountInfo      {PlayFabId?}
//   /Client/GetUserData         {Keys?, PlayFabId?}
//   /Client/UpdateUserData      {Data?, KeysToRemove?, Permission?, PlayFabId?}
//   /Client/GetTitleData        {Keys?}
//   /Client/GetTime             {}
// Outside identities and display names (IdentityRoutes.cpp):
//   /Client/LoginWithGooglePlayGamesServices {ServerAuthCode, CreateAccount?, TitleId?, InfoRequestParameters?}
//   /Client/LoginWithApple      {IdentityToken, CreateAccount?, InfoRequestParameters?}
//   /Client/LinkGooglePlayGamesServicesAccount {ServerAuthCode, ForceLink?}   /Client/UnlinkGooglePlayGamesServicesAccount {}
//   /Client/LinkApple           {IdentityToken, ForceLink?}                   /Client/UnlinkApple {}
//   /Client/UpdateUserTitleDisplayName {DisplayName}
//   /Client/GetAccountInfo      {TitleDisplayName}: another account's id and name only
// The sign-in stand-ins' issuer (no session; the device's stand-in account secret):
//   /Identity/GetServerAuthCode {AccountSecret}   /Identity/GetIdentityToken {AccountSecret}
// Operator operations (header X-Operator-Key):
//   /Server/GetUserData {PlayFabId, Keys?}   /Server/UpdateUserData {PlayFabId, Data?, KeysToRemove?, Permission?}
//   /Server/GetTitleData {Keys?}             /Server/SetTitleData {Key, Value?}  (no Value: the key is cleared)
// Statistics and leaderboards (StatisticsRoutes.cpp):
//   /Client/UpdatePlayerStatistics {Statistics:[{StatisticName, Value}]}
//   /Client/GetLeaderboard {StatisticName, StartPosition?, MaxResultsCount?}
//   /Client/GetLeaderboardAroundPlayer {StatisticName, MaxResultsCount?, PlayFabId?}
//     → {Leaderboard:[{Position (from 0), PlayFabId, DisplayName, StatValue}]}, best first
//   /Server/GetLeaderboard {StatisticName, StartPosition?, MaxResultsCount? (to 1000)}
//   /Server/RemovePlayerStatistic {StatisticName, PlayFabId}   /Server/ResetStatistic {StatisticName}
//   /Server/RunRankingJob {}
//
// Catalogue, inventory, coupons and server functions (InventoryRoutes.cpp):
//   /Client/GetCatalogItems {CatalogVersion?}      /Client/GetUserInventory {}
//   /Client/ConsumeItem {ItemInstanceId, ConsumeCount: 1}   /Client/RedeemCoupon {CouponCode, CatalogVersion?}
//   /Client/ExecuteCloudScript {FunctionName, FunctionParameter, GeneratePlayStreamEvent?}: "grantItemsToUser",
//     "grantItemsToUserWithCustomData" {PlayFabId, ItemIds, CustomDatas?, CatalogVersion?, Annotation?, GrantId?},
//     "updateRootEntry" {RootKey, EntryKey, Mode "Add"|"Overwrite", Amount, LastTime}
//     "testReadKey" {} → {status "SUCCESS", message}: the caller's own user data was read
//   /Server/GetCatalogItems {}   /Server/GrantItemsToUser {PlayFabId, ItemIds, CustomDatas?}
//   /Server/GetUserInventory {PlayFabId}   /Server/RevokeInventoryItem {PlayFabId, ItemInstanceId}
//   /Server/CreateCoupons {ItemIds, Limits?{Count, Uses}, StartTime?, EndTime?}  -> {Codes}
//   /Server/WipeUserData, /Server/DeleteAccount, /Server/RestoreAccount, /Server/PurgeAccount {PlayFabId}
//   /Server/PurgeDeletedAccounts {}  (those whose grace period has passed by the server's clock)
//
// The store stand-in (StoreRoutes.cpp):
//   /Store/Purchase {AccountSecret, ProductId, PlayerId, Outcome "approve"|"cancel"|"fail"|"pending"}
//     → {Outcome "Success"|"Cancelled"|"Failed"|"Pending", OrderId?, ReceiptJson?, Signature?}
//   /Client/ValidateStorePurchase {ReceiptJson, Signature} → {OrderId, ProductId, RootKey, Data}
//
// Chat (ChatRoutes.cpp; the session ticket in X-Session-Ticket; text answers):
//   GET /Chat/MaxChatIndex.txt, /Chat/MaxNormalChatIndex.txt   → the newest index of all / of normal lines
//   GET /Chat/LoadChatText_test.php?last=N[&type=normal]       → "nick@rank@message@type@grade@index" records
//     joined by "#", oldest first: the newest 50 after N
//   POST /Chat/SendChatText_test.php  form TEXT, TEXT_TYPE, GRADE (NICK and RANK are ignored) → "ok"
//
// Operator notices (NoticeRoutes.cpp): queued for the chat service's webhooks, answered at once:
//   /Client/PostOperatorNotice {Type "Purchase"|"ToDev", Content (1 to 2000 characters)}: 10 a player a minute
//     (the setting operatorNoticesPerMinute)
//
// Developer builds' screenshots (DevRoutes.cpp; only with the setting devUploadFolder; the session ticket):
//   POST /Dev/UploadScreenshot  multipart form, file field "fileupload" (a PNG of at most 8 MB) and the text
//     fields "module_srl", "title", "content", "member_srl" → {success, message}; stored under the server's own name

#include "backend/Clock.h"
#include "backend/Settings.h"
#include "backend/content/HostedTables.h"
#include "backend/http/AnswerSlots.h"
#include "backend/http/Router.h"
#include "backend/inventory/Catalog.h"
#include "backend/routes/LeaderboardAnswers.h"
#include "backend/routes/Sessions.h"
#include "backend/storage/Storage.h"

namespace backend {

class Leaderboards;  // statistics and leaderboards
class ChatRoom;
class RankingJob;
class OperatorNotices;

// An answer from this size on takes one of the player's few slots until it has been sent.
inline constexpr size_t kLargeAnswerBytes = 1024 * 1024;
inline constexpr int kLargeAnswersPerPlayer = 2;

struct RouteContext {
  Storage& storage;
  const Settings& settings;
  Clock clock;
  Sessions& sessions;
  // ---- statistics and leaderboards (set by the server before the routes serve)
  Leaderboards* leaderboards = nullptr;
  RankingJob* rankingJob = nullptr;
  ChatRoom* chat = nullptr;  // set with the chat routes
  OperatorNotices* notices = nullptr;  // set with the notice route
  // ---- the catalogue the grants and coupons read, again only after an import
  CatalogCache catalog{};
  // The hosted tables whose rows bound the grants that pay content rows.
  HostedTables tables{settings.contentDir};
  // Large user-data answers on their way to one player at once.
  AnswerSlots largeAnswers{kLargeAnswersPerPlayer};
  // The leaderboards' top answers, kept as text while they stay true.
  TopAnswerCache topAnswers{};
};

void AddClientRoutes(Router& router, RouteContext& context);
void AddOperatorRoutes(Router& router, RouteContext& context);  // only when an operator key is set
// ---- statistics and leaderboards: the client routes, and the operator ones when an operator key is set
void AddStatisticsRoutes(Router& router, RouteContext& context);
// ---- catalogue, inventory, coupons, server functions (called by the two above)
void AddInventoryClientRoutes(Router& router, RouteContext& context);
void AddInventoryOperatorRoutes(Router& router, RouteContext& context);
void AddIdentityRoutes(Router& router, RouteContext& context);  // outside identities, links, display names
void AddStoreRoutes(Router& router, RouteContext& context);     // the store stand-in's receipts and their check
void AddChatRoutes(Router& router, RouteContext& context);  // needs context.chat
void AddNoticeRoutes(Router& router, RouteContext& context);  // needs context.notices
void AddDevRoutes(Router& router, RouteContext& context);  // only when settings.devUploadFolder is set

}  // namespace backend
