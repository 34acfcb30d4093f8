#pragma once
// The game's client of the back end: one static operation per server route. Each sends one POST with a
// JSON body and calls exactly one of its callbacks, on the main thread, through the HTTP client's
// completion (also when no answer arrives or the client is not configured). The login keeps the
// session ticket for the calls after it; the ticket goes only into the request header.

#include "engine/base/HttpRequest.h"
#include "platform/PlayFabModels.h"

namespace PlayFab {

class PlayFabClientAPI {
 public:
  static void LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                                ErrorCallback onError);  // creates the account when asked and missing
  static void GetAccountInfo(const GetAccountInfoRequest& request, ResultCallback<GetAccountInfoResult> onSuccess,
                             ErrorCallback onError);  // the logged-in player's account
  static void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                          ErrorCallback onError);  // some or all keys of the player's user data
  static void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onSuccess,
                             ErrorCallback onError);  // writes and removals in one step
  static void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                           ErrorCallback onError);  // title-wide settings
  static void GetTime(const GetTimeRequest& request, ResultCallback<GetTimeResult> onSuccess,
                      ErrorCallback onError);  // the server's UTC time

  // ---- outside identities and display names
  static void LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                               ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
  static void LoginWithApple(const LoginWithAppleRequest& request, ResultCallback<LoginResult> onSuccess,
                             ErrorCallback onError);
  static void LinkGooglePlayGamesServicesAccount(const LinkGooglePlayGamesServicesAccountRequest& request,
                                                 ResultCallback<EmptyResult> onSuccess, ErrorCallback onError);
  static void UnlinkGooglePlayGamesServicesAccount(const UnlinkGooglePlayGamesServicesAccountRequest& request,
                                                   ResultCallback<EmptyResult> onSuccess, ErrorCallback onError);
  static void LinkApple(const LinkAppleRequest& request, ResultCallback<EmptyResult> onSuccess, ErrorCallback onError);
  static void UnlinkApple(const UnlinkAppleRequest& request, ResultCallback<EmptyResult> onSuccess,
                          ErrorCallback onError);
  static void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                         ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                         ErrorCallback onError);  // pattern, reserved names and uniqueness checked
  // ---- statistics and leaderboards
  static void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                     ResultCallback<UpdatePlayerStatisticsResult> onSuccess,
                                     ErrorCallback onError);  // submits the player's values
  static void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onSuccess,
                             ErrorCallback onError);  // a page of the board from StartPosition, best first
  static void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                         ResultCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                         ErrorCallback onError);  // the window around the player's own entry
  // ---- catalogue, inventory, coupons and server functions
  static void GetCatalogItems(const GetCatalogItemsRequest& request, ResultCallback<GetCatalogItemsResult> onSuccess,
                              ErrorCallback onError);  // the catalogue's items with their custom data
  static void GetUserInventory(const GetUserInventoryRequest& request,
                               ResultCallback<GetUserInventoryResult> onSuccess,
                               ErrorCallback onError);  // the player's item instances in grant order
  static void ConsumeItem(const ConsumeItemRequest& request, ResultCallback<ConsumeItemResult> onSuccess,
                          ErrorCallback onError);  // uses up one instance, once
  static void RedeemCoupon(const RedeemCouponRequest& request, ResultCallback<RedeemCouponResult> onSuccess,
                           ErrorCallback onError);  // the coupon's items into the inventory
  static void ValidateStorePurchase(const ValidateStorePurchaseRequest& request,
                                    ResultCallback<ValidateStorePurchaseResult> onSuccess, ErrorCallback onError);
  static void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                 ResultCallback<ExecuteCloudScriptResult> onSuccess,
                                 ErrorCallback onError);  // runs a server function; a refusal is an error

  // ---- operator notices: queued by the server for its webhooks
  static void PostOperatorNotice(const PostOperatorNoticeRequest& request, ResultCallback<EmptyResult> onSuccess,
                                 ErrorCallback onError);

  static bool IsClientLoggedIn();     // a login succeeded and its ticket is held
  // The header of the held ticket, for the server's other resources (the chat); nothing before a login.
  static void AddSessionTicket(engine::HttpHeaders& headers);
  static void ForgetAllCredentials(); // drops the held ticket: later calls are not authenticated
  static bool HasServerAnswered();    // the latest exchange got an answer from the server (any status)
  static void ForgetServerAnswer();   // as at start: no exchange yet (a fresh process's state, for tests)
};

}  // namespace PlayFab
