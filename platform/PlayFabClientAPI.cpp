/*
 * Sends the game's back-end requests as JSON posts and hands each answer back as a typed result or
 * an error. Every API method builds a body and passes it, with a route and a parser, to Call;
 * ReadEnvelope then separates success from failure and the parser fills the result. A login keeps
 * its session ticket in a file-wide variable, and the calls that need a player send it in a
 * header, so a login has to succeed before them. A second file-wide flag remembers whether the
 * latest answer really came from the server.
 */
#include "platform/PlayFabClientAPI.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/HttpClient.h"
#include "engine/core/Runtime.h"
#include "platform/PlayFabSettings.h"

namespace PlayFab {
namespace {
using nlohmann::json;

// Empty means that nobody is logged in; IsClientLoggedIn tests just that.
std::string sessionTicket;   // of the latest successful login; memory only
// Set by each answer in ReadEnvelope, so it describes the latest one and not the whole session.
bool serverAnswered = false;

// An http value of 0 marks errors that did not come from an HTTP answer.
PlayFabError MakeError(int http, PlayFabErrorCode code, std::string name, std::string message) {
  PlayFabError e;
  e.HttpCode = http;
  e.Error = code;
  e.ErrorName = std::move(name);
  e.ErrorMessage = std::move(message);
  return e;
}

// Runs `fn` on the main thread at the next drain; inline when there is no frame loop.
void OnMainThread(std::function<void()> fn) {
  if (auto* runtime = engine::Runtime::current()) runtime->mainThread().Post(std::move(fn));
  else fn();
}

// Reads the envelope: the "data" object of a success, else the error record.
bool ReadEnvelope(const engine::HttpRequest& r, json& data, PlayFabError& error) {
  // On true only data is filled, on false only error.
  const auto& response = r.response();
  // Status 0 means that no HTTP answer arrived, even if the transport itself reported no failure.
  // Both cases become a ConnectionError.
  if (response.transportFailed() || response.status == 0) {
    serverAnswered = false;
    error = MakeError(0, PlayFabErrorCode::ConnectionError, "ConnectionError",
                      response.transportError.empty() ? "no answer from the server" : response.transportError);
    return false;
  }
  // Any HTTP status counts as an answer, an error such as 500 included: the server was reached.
  serverAnswered = true;
  // Parsing without exceptions: a broken body gives a discarded value that is not an object, so it
  // falls through to the checks below like any other unexpected shape.
  json body = json::parse(response.body, nullptr, false);
  int http = static_cast<int>(response.status);
  // A success status alone is not enough. Without a "data" object the call fails, so the parsers
  // can rely on being given an object.
  if (response.ok()) {
    if (body.is_object() && body.contains("data") && body["data"].is_object()) {
      data = std::move(body["data"]);
      return true;
    }
    error = MakeError(http, PlayFabErrorCode::JsonParseError, "JsonParseError", "the answer carries no data");
    return false;
  }
  // An error page from something in between may not be JSON or carry no code. It is reported by
  // its status alone, for example "HTTP 502".
  if (!body.is_object() || !body.contains("errorCode") || !body["errorCode"].is_number_integer()) {
    error = MakeError(http, PlayFabErrorCode::Unknown, "Unknown", "HTTP " + std::to_string(http));
    return false;
  }
  // Lenient on purpose of reporting: a missing or non-string field becomes empty text, so the
  // error code still gets through.
  auto text = [&body](const char* field) {
    auto it = body.find(field);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // The server's number is cast without a check against the enum's names, so Error may hold a code
  // that has no name here.
  error = MakeError(http, static_cast<PlayFabErrorCode>(body["errorCode"].get<int>()), text("error"),
                    text("errorMessage"));
  return false;
}

// The one call path: posts `body` to `route`, turns the answer into a Result with `parse` (or an error) and
// calls one callback. A parse failure is an error; a callback's own exception is not caught here.
template <class Result>
void Call(const char* route, json body, bool withTicket, Result (*parse)(const json&),
          ResultCallback<Result> onSuccess, ErrorCallback onError, std::function<void(const Result&)> before = {}) {
  // Wraps onError so that every failure path below can report without testing for an empty
  // callback.
  auto fail = [onError](const PlayFabError& e) {
    if (onError) onError(e);
  };
  // Without a client or an address nothing is sent and requestsSent stays as it is. The error goes
  // through OnMainThread, so with a frame loop running it arrives after this call has returned,
  // like a real answer.
  if (!PlayFabSettings::http || PlayFabSettings::serverUrl.empty()) {
    OnMainThread([fail] {
      fail(MakeError(0, PlayFabErrorCode::ConnectionError, "ConnectionError", "the back-end client is not configured"));
    });
    return;
  }
  std::string url = PlayFabSettings::serverUrl;
  // The routes begin with a slash, so a base that ends in one would otherwise give
  // "//Client/GetTime".
  if (url.back() == '/') url.pop_back();
  url += route;
  engine::HttpOptions options;
  // The ticket is copied into the headers when the request is made; a later login does not change
  // requests already sent. The header is added even while the ticket is empty, which leaves the
  // refusal to the server.
  if (withTicket) options.headers.push_back({"X-Session-Ticket", sessionTicket});
  ++PlayFabSettings::requestsSent;
  PlayFabSettings::http->PostJson(
      std::move(url), body.dump(), std::move(options),
      [parse, onSuccess = std::move(onSuccess), fail, before = std::move(before)](const engine::HttpRequest& r) {
        json data;
        PlayFabError error;
        if (!ReadEnvelope(r, data, error)) return fail(error);
        // Held as an optional so that the result is built inside the try while the callbacks run
        // after it. A JSON exception thrown by a callback is therefore not mistaken for a bad
        // answer.
        std::optional<Result> result;
        try {
          result.emplace(parse(data));
        } catch (const json::exception& e) {
          // This is where a missing required field or a wrong type ends up: the parsers below
          // simply throw, and the caller gets a JsonParseError with the HTTP status.
          return fail(MakeError(static_cast<int>(r.response().status), PlayFabErrorCode::JsonParseError,
                                "JsonParseError", std::string("unexpected answer: ") + e.what()));
        }
        // Runs ahead of onSuccess. The logins store the ticket here, so a success handler can make
        // ticketed calls at once.
        if (before) before(*result);
        if (onSuccess) onSuccess(*result);
      });
}

// ---- parsing of the answers

std::string Text(const json& j, const char* field) {
  // For optional text: a missing or null field gives an empty string. A value of another type,
  // such as a number, still throws and fails the whole answer.
  auto it = j.find(field);
  if (it == j.end() || it->is_null()) return {};
  return it->get<std::string>();
}

// Shared by the login and the account query. Each linked identity is set only if its object came,
// so an absent or null one leaves the field at its default.
UserAccountInfo ParseAccountInfo(const json& j) {
  UserAccountInfo info;
  info.PlayFabId = Text(j, "PlayFabId");
  info.Created = Text(j, "Created");
  if (auto it = j.find("TitleInfo"); it != j.end() && it->is_object()) {
    info.TitleInfo.DisplayName = Text(*it, "DisplayName");
    info.TitleInfo.Created = Text(*it, "Created");
  }
  // ---- linked outside identities
  if (auto it = j.find("GooglePlayGamesInfo"); it != j.end() && it->is_object())
    info.GooglePlayGamesInfo = UserGooglePlayGamesInfo{Text(*it, "GooglePlayGamesPlayerId")};
  if (auto it = j.find("GoogleInfo"); it != j.end() && it->is_object()) info.GoogleInfo = UserGoogleInfo{Text(*it, "GoogleId")};
  if (auto it = j.find("AppleAccountInfo"); it != j.end() && it->is_object())
    info.AppleAccountInfo = UserAppleIdInfo{Text(*it, "AppleSubjectId")};
  if (auto it = j.find("GameCenterInfo"); it != j.end() && it->is_object())
    info.GameCenterInfo = UserGameCenterInfo{Text(*it, "GameCenterId")};
  return info;
}

// PlayFabId and SessionTicket are required; without either the login fails and the ticket held
// before stays in place.
LoginResult ParseLogin(const json& j) {
  LoginResult r;
  r.PlayFabId = j.at("PlayFabId").get<std::string>();
  r.SessionTicket = j.at("SessionTicket").get<std::string>();
  r.SessionId = Text(j, "SessionId");
  r.NewlyCreated = j.value("NewlyCreated", false);
  // The payload is set as soon as its object came, even when there is no AccountInfo inside, so
  // the two need separate checks.
  if (auto it = j.find("InfoResultPayload"); it != j.end() && it->is_object()) {
    GetPlayerCombinedInfoResultPayload payload;
    if (auto a = it->find("AccountInfo"); a != it->end() && a->is_object()) payload.AccountInfo = ParseAccountInfo(*a);
    r.InfoResultPayload = std::move(payload);
  }
  return r;
}

// The AccountInfo key must exist here, while in a login it may be left out.
GetAccountInfoResult ParseGetAccountInfo(const json& j) { return {ParseAccountInfo(j.at("AccountInfo"))}; }

// Data must be present, though it may be empty: a player without any saved keys is a success with
// an empty map.
GetUserDataResult ParseGetUserData(const json& j) {
  GetUserDataResult r;
  for (const auto& [key, entry] : j.at("Data").items()) {
    UserDataRecord rec;
    rec.Value = Text(entry, "Value");
    rec.LastUpdated = Text(entry, "LastUpdated");
    // Everything but the exact word "Public" is read as Private, a missing permission included.
    rec.Permission = Text(entry, "Permission") == "Public" ? UserDataPermission::Public : UserDataPermission::Private;
    r.Data.emplace(key, std::move(rec));
  }
  return r;
}

// The content is ignored, but ReadEnvelope still wants a "data" object before this is reached.
UpdateUserDataResult ParseUpdateUserData(const json&) { return {}; }

GetTitleDataResult ParseGetTitleData(const json& j) {
  GetTitleDataResult r;
  // Every value has to be a string, as one number or null among them fails the whole answer.
  for (const auto& [key, value] : j.at("Data").items()) r.Data.emplace(key, value.get<std::string>());
  return r;
}

// Accepts the time with or without milliseconds: an ending of 12:30:05.250Z fits the first format
// and 12:30:05Z the second. The Z is cut off because neither format contains it, and the zone is
// then set by hand.
GetTimeResult ParseGetTime(const json& j) {
  std::string text = j.at("Time").get<std::string>();
  if (!text.empty() && text.back() == 'Z') text.pop_back();
  auto time = engine::ParseDateTime(text, "yyyy-MM-ddTHH:mm:ss.fff");
  if (!time) time = engine::ParseDateTime(text, "yyyy-MM-ddTHH:mm:ss");
  // Thrown as a JSON exception so that the catch in Call turns it into a JsonParseError; another
  // exception type would pass through it.
  if (!time) throw json::other_error::create(501, "Time is not a UTC date-time", &j);
  time->zone = engine::DateTimeZone::Utc;
  return {*time};
}

// An empty list leaves "Keys" out of the body altogether and does not send an empty array.
void PutKeys(json& body, const std::vector<std::string>& keys) {
  if (!keys.empty()) body["Keys"] = keys;
}

// ---- catalogue, inventory, coupons and server functions

GetCatalogItemsResult ParseGetCatalogItems(const json& j) {
  GetCatalogItemsResult r;
  for (const auto& item : j.at("Catalog")) {
    CatalogItem c;
    c.ItemId = item.at("ItemId").get<std::string>();
    c.DisplayName = Text(item, "DisplayName");
    c.CustomData = Text(item, "CustomData");
    // An item with a Bundle object is marked as a bundle even when the list of items is missing;
    // it then has an empty one.
    if (auto b = item.find("Bundle"); b != item.end() && b->is_object()) {
      CatalogItemBundleInfo bundle;
      if (auto ids = b->find("BundledItems"); ids != b->end() && ids->is_array())
        bundle.BundledItems = ids->get<std::vector<std::string>>();
      c.Bundle = std::move(bundle);
    }
    r.Catalog.push_back(std::move(c));
  }
  return r;
}

// Used for the inventory and for coupon grants alike, so a change in what it demands affects both.
ItemInstance ParseItemInstance(const json& j) {
  ItemInstance item;
  item.ItemId = j.at("ItemId").get<std::string>();
  item.ItemInstanceId = j.at("ItemInstanceId").get<std::string>();
  // An absent, null or otherwise shaped CustomData leaves the map empty, but inside an object each
  // value must be a string.
  if (auto c = j.find("CustomData"); c != j.end() && c->is_object())
    for (const auto& [k, v] : c->items()) item.CustomData.emplace(k, v.get<std::string>());
  if (auto p = j.find("BundleParent"); p != j.end() && p->is_string()) item.BundleParent = p->get<std::string>();
  if (auto b = j.find("BundleContents"); b != j.end() && b->is_array())
    item.BundleContents = b->get<std::vector<std::string>>();
  // No expiry leaves the field unset. One that is present but cannot be read throws, so that an
  // item with a limit is not taken for one without. Only the format with milliseconds is tried
  // here, unlike in ParseGetTime.
  if (auto e = j.find("Expiration"); e != j.end() && e->is_string()) {
    std::string text = e->get<std::string>();
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    auto time = engine::ParseDateTime(text, "yyyy-MM-ddTHH:mm:ss.fff");
    if (!time) throw json::other_error::create(501, "Expiration is not a UTC date-time", &j);
    time->zone = engine::DateTimeZone::Utc;
    item.Expiration = *time;
  }
  return item;
}

GetUserInventoryResult ParseGetUserInventory(const json& j) {
  GetUserInventoryResult r;
  // One malformed item fails the whole inventory, so the caller does not get a list that is
  // silently short.
  for (const auto& item : j.at("Inventory")) r.Inventory.push_back(ParseItemInstance(item));
  return r;
}

// A missing RemainingUses is read as 0, the same as an item that is used up.
ConsumeItemResult ParseConsumeItem(const json& j) {
  return {j.at("ItemInstanceId").get<std::string>(), j.value("RemainingUses", 0)};
}

RedeemCouponResult ParseRedeemCoupon(const json& j) {
  RedeemCouponResult r;
  for (const auto& item : j.at("GrantedItems")) r.GrantedItems.push_back(ParseItemInstance(item));
  return r;
}

// No field is required: what is missing comes back empty and the call still counts as a success,
// so a caller has to look at the fields it needs.
ValidateStorePurchaseResult ParseValidateStorePurchase(const json& j) {
  ValidateStorePurchaseResult r;
  r.OrderId = Text(j, "OrderId");
  r.ProductId = Text(j, "ProductId");
  r.RootKey = Text(j, "RootKey");
  if (auto it = j.find("Data"); it != j.end() && it->is_object()) r.Data = *it;
  return r;
}

ExecuteCloudScriptResult ParseExecuteCloudScript(const json& j) {
  ExecuteCloudScriptResult r;
  r.FunctionName = Text(j, "FunctionName");
  // Whatever JSON value the function returned is taken as it is, null included; its shape is the
  // caller's to check.
  if (auto it = j.find("FunctionResult"); it != j.end()) r.FunctionResult = *it;
  return r;
}
}  // namespace

// Gives name, numeric code and message in one line, in the form "Unknown (code): HTTP 502". The
// number helps where a code has no name in the enum.
std::string PlayFabError::GenerateErrorReport() const {
  return ErrorName + " (" + std::to_string(static_cast<int>(Error)) + "): " + ErrorMessage;
}

// Sends no ticket, since this call is what obtains one. The last argument stores it, replacing
// that of any earlier login.
void PlayFabClientAPI::LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                                         ErrorCallback onError) {
  json body = {{"CustomId", request.CustomId}, {"CreateAccount", request.CreateAccount}};
  // Left out unless the caller asked for it; the login result may then come without a payload.
  if (request.InfoRequestParameters)
    body["InfoRequestParameters"] = {{"GetUserAccountInfo", request.InfoRequestParameters->GetUserAccountInfo}};
  Call<LoginResult>("/Client/LoginWithCustomID", std::move(body), false, ParseLogin, std::move(onSuccess),
                    std::move(onError), [](const LoginResult& r) { sessionTicket = r.SessionTicket; });
}

void PlayFabClientAPI::GetAccountInfo(const GetAccountInfoRequest& request, ResultCallback<GetAccountInfoResult> onSuccess,
                                      ErrorCallback onError) {
  json body = json::object();
  // With an empty name the body stays {}, and the ticket alone tells the server which account is
  // meant.
  if (!request.TitleDisplayName.empty()) body["TitleDisplayName"] = request.TitleDisplayName;
  Call<GetAccountInfoResult>("/Client/GetAccountInfo", std::move(body), true, ParseGetAccountInfo,
                             std::move(onSuccess), std::move(onError));
}

// ---- outside identities and display names

namespace {
// Adds the block only when it is set, so the body of a plain login does not mention it.
void PutInfoRequest(json& body, const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
  if (info) body["InfoRequestParameters"] = {{"GetUserAccountInfo", info->GetUserAccountInfo}};
}
// For calls whose success says everything; the answer's content is dropped.
EmptyResult ParseEmpty(const json&) { return {}; }
// Handed to Call as the step before onSuccess by the logins below, so they keep their ticket just
// as the custom id login does.
void KeepTicket(const LoginResult& r) { sessionTicket = r.SessionTicket; }
}  // namespace

// The server auth code goes out unread; it is for the server to exchange. As with every login
// here, success replaces the ticket, so later calls act for the account this answer names.
void PlayFabClientAPI::LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                                        ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  json body = {{"ServerAuthCode", request.ServerAuthCode}, {"CreateAccount", request.CreateAccount}};
  if (!request.TitleId.empty()) body["TitleId"] = request.TitleId;
  PutInfoRequest(body, request.InfoRequestParameters);
  Call<LoginResult>("/Client/LoginWithGooglePlayGamesServices", std::move(body), false, ParseLogin,
                    std::move(onSuccess), std::move(onError), KeepTicket);
}

// Same path as the other logins, with the identity token as the proof. CreateAccount is passed on,
// and NewlyCreated in the result tells whether an account was made.
void PlayFabClientAPI::LoginWithApple(const LoginWithAppleRequest& request, ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
  json body = {{"IdentityToken", request.IdentityToken}, {"CreateAccount", request.CreateAccount}};
  PutInfoRequest(body, request.InfoRequestParameters);
  Call<LoginResult>("/Client/LoginWithApple", std::move(body), false, ParseLogin, std::move(onSuccess),
                    std::move(onError), KeepTicket);
}

// Needs a login first: the ticket says which account receives the identity. ForceLink is only
// passed on, and a conflict comes back through onError.
void PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(const LinkGooglePlayGamesServicesAccountRequest& request,
                                                          ResultCallback<EmptyResult> onSuccess, ErrorCallback onError) {
  Call<EmptyResult>("/Client/LinkGooglePlayGamesServicesAccount",
                    {{"ServerAuthCode", request.ServerAuthCode}, {"ForceLink", request.ForceLink}}, true, ParseEmpty,
                    std::move(onSuccess), std::move(onError));
}

// The request has no content of its own, as the ticket already names the account to be unlinked.
void PlayFabClientAPI::UnlinkGooglePlayGamesServicesAccount(const UnlinkGooglePlayGamesServicesAccountRequest&,
                                                            ResultCallback<EmptyResult> onSuccess, ErrorCallback onError) {
  Call<EmptyResult>("/Client/UnlinkGooglePlayGamesServicesAccount", json::object(), true, ParseEmpty,
                    std::move(onSuccess), std::move(onError));
}

// Like the Google Play Games link, but with an Apple identity token in place of the auth code.
void PlayFabClientAPI::LinkApple(const LinkAppleRequest& request, ResultCallback<EmptyResult> onSuccess,
                                 ErrorCallback onError) {
  Call<EmptyResult>("/Client/LinkApple", {{"IdentityToken", request.IdentityToken}, {"ForceLink", request.ForceLink}},
                    true, ParseEmpty, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UnlinkApple(const UnlinkAppleRequest&, ResultCallback<EmptyResult> onSuccess,
                                   ErrorCallback onError) {
  Call<EmptyResult>("/Client/UnlinkApple", json::object(), true, ParseEmpty, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                                  ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                                  ErrorCallback onError) {
  // The result type is named explicitly so that the lambda can convert to the plain function
  // pointer Call expects; it must stay without captures. The name in the result is the one the
  // server sent back, which a caller should show in place of its own input.
  Call<UpdateUserTitleDisplayNameResult>(
      "/Client/UpdateUserTitleDisplayName", {{"DisplayName", request.DisplayName}}, true,
      [](const json& j) { return UpdateUserTitleDisplayNameResult{Text(j, "DisplayName")}; }, std::move(onSuccess),
      std::move(onError));
}

void PlayFabClientAPI::GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                                   ErrorCallback onError) {
  json body = json::object();
  PutKeys(body, request.Keys);
  // Without an id the body names no player, and the ticket alone says whose data is read.
  if (!request.PlayFabId.empty()) body["PlayFabId"] = request.PlayFabId;
  Call<GetUserDataResult>("/Client/GetUserData", std::move(body), true, ParseGetUserData, std::move(onSuccess),
                          std::move(onError));
}

// Writes and removals can travel in one request. Empty parts are left out of the body, so a
// request with neither sends {}.
void PlayFabClientAPI::UpdateUserData(const UpdateUserDataRequest& request,
                                      ResultCallback<UpdateUserDataResult> onSuccess, ErrorCallback onError) {
  json body = json::object();
  if (!request.Data.empty()) body["Data"] = request.Data;
  if (!request.KeysToRemove.empty()) body["KeysToRemove"] = request.KeysToRemove;
  // An unset permission is not sent at all, which differs from sending "Private".
  if (request.Permission)
    body["Permission"] = *request.Permission == UserDataPermission::Public ? "Public" : "Private";
  Call<UpdateUserDataResult>("/Client/UpdateUserData", std::move(body), true, ParseUpdateUserData,
                             std::move(onSuccess), std::move(onError));
}

// Title data is asked for with the ticket too, so it cannot be the first call before a login.
void PlayFabClientAPI::GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                                    ErrorCallback onError) {
  json body = json::object();
  PutKeys(body, request.Keys);
  Call<GetTitleDataResult>("/Client/GetTitleData", std::move(body), true, ParseGetTitleData, std::move(onSuccess),
                           std::move(onError));
}

// The result is marked as UTC by its parser; a caller that wants local time has to convert it.
void PlayFabClientAPI::GetTime(const GetTimeRequest&, ResultCallback<GetTimeResult> onSuccess, ErrorCallback onError) {
  Call<GetTimeResult>("/Client/GetTime", json::object(), true, ParseGetTime, std::move(onSuccess), std::move(onError));
}

// ---- catalogue, inventory, coupons and server functions

void PlayFabClientAPI::GetCatalogItems(const GetCatalogItemsRequest& request,
                                       ResultCallback<GetCatalogItemsResult> onSuccess, ErrorCallback onError) {
  // An empty version is left out, so the choice of catalogue is then the server's.
  json body = json::object();
  if (!request.CatalogVersion.empty()) body["CatalogVersion"] = request.CatalogVersion;
  Call<GetCatalogItemsResult>("/Client/GetCatalogItems", std::move(body), true, ParseGetCatalogItems,
                              std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::GetUserInventory(const GetUserInventoryRequest&, ResultCallback<GetUserInventoryResult> onSuccess,
                                        ErrorCallback onError) {
  Call<GetUserInventoryResult>("/Client/GetUserInventory", json::object(), true, ParseGetUserInventory,
                               std::move(onSuccess), std::move(onError));
}

// The count is passed on unchecked. RemainingUses in the answer is the figure to go by, not a
// subtraction on the client.
void PlayFabClientAPI::ConsumeItem(const ConsumeItemRequest& request, ResultCallback<ConsumeItemResult> onSuccess,
                                   ErrorCallback onError) {
  json body = {{"ItemInstanceId", request.ItemInstanceId}, {"ConsumeCount", request.ConsumeCount}};
  Call<ConsumeItemResult>("/Client/ConsumeItem", std::move(body), true, ParseConsumeItem, std::move(onSuccess),
                          std::move(onError));
}

// The granted items arrive in the result as full instances, so their ids can be used without
// loading the inventory again.
void PlayFabClientAPI::RedeemCoupon(const RedeemCouponRequest& request, ResultCallback<RedeemCouponResult> onSuccess,
                                    ErrorCallback onError) {
  json body = {{"CouponCode", request.CouponCode}};
  if (!request.CatalogVersion.empty()) body["CatalogVersion"] = request.CatalogVersion;
  Call<RedeemCouponResult>("/Client/RedeemCoupon", std::move(body), true, ParseRedeemCoupon, std::move(onSuccess),
                           std::move(onError));
}

void PlayFabClientAPI::ValidateStorePurchase(const ValidateStorePurchaseRequest& request,
                                             ResultCallback<ValidateStorePurchaseResult> onSuccess,
                                             ErrorCallback onError) {
  // The receipt and its signature are forwarded as they came from the store; neither is parsed or
  // altered here, and the verdict is the server's.
  Call<ValidateStorePurchaseResult>("/Client/ValidateStorePurchase",
                                    {{"ReceiptJson", request.ReceiptJson}, {"Signature", request.Signature}}, true,
                                    ParseValidateStorePurchase, std::move(onSuccess), std::move(onError));
}

void PlayFabClientAPI::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                          ResultCallback<ExecuteCloudScriptResult> onSuccess, ErrorCallback onError) {
  // FunctionParameter becomes a nested JSON value in the body. The function's own result is
  // returned through ParseExecuteCloudScript.
  json body = {{"FunctionName", request.FunctionName},
               {"FunctionParameter", request.FunctionParameter},
               {"GeneratePlayStreamEvent", request.GeneratePlayStreamEvent}};
  Call<ExecuteCloudScriptResult>("/Client/ExecuteCloudScript", std::move(body), true, ParseExecuteCloudScript,
                                 std::move(onSuccess), std::move(onError));
}

// Success means only that the server accepted the notice; no content comes back.
void PlayFabClientAPI::PostOperatorNotice(const PostOperatorNoticeRequest& request,
                                          ResultCallback<EmptyResult> onSuccess, ErrorCallback onError) {
  Call<EmptyResult>("/Client/PostOperatorNotice", {{"Type", request.Type}, {"Content", request.Content}}, true,
                    ParseEmpty, std::move(onSuccess), std::move(onError));
}

// Tells that a ticket is held, not that the server still accepts it. An expired one shows up only
// as an error of the next call.
bool PlayFabClientAPI::IsClientLoggedIn() { return !sessionTicket.empty(); }
// For requests made outside Call. Unlike Call it adds no header at all when there is no ticket.
void PlayFabClientAPI::AddSessionTicket(engine::HttpHeaders& headers) {
  if (!sessionTicket.empty()) headers.push_back({"X-Session-Ticket", sessionTicket});
}
// Clears the ticket only; the record of whether the server answered has its own reset below.
void PlayFabClientAPI::ForgetAllCredentials() { sessionTicket.clear(); }
// True after any HTTP answer, also an error status, and false again after a transport failure or a
// reset.
bool PlayFabClientAPI::HasServerAnswered() { return serverAnswered; }
void PlayFabClientAPI::ForgetServerAnswer() { serverAnswered = false; }

// ---- statistics and leaderboards

namespace {
// Shared by both leaderboard calls. The entries keep the order of the answer and Position is
// copied, not counted, so a list that starts in the middle keeps its true ranks.
std::vector<PlayerLeaderboardEntry> ParseLeaderboard(const json& j) {
  std::vector<PlayerLeaderboardEntry> out;
  for (const auto& e : j.at("Leaderboard")) {
    PlayerLeaderboardEntry entry;
    entry.Position = e.at("Position").get<int>();
    entry.PlayFabId = e.at("PlayFabId").get<std::string>();
    // A player may have no display name, so this one may be missing; the id, position and value
    // may not.
    entry.DisplayName = Text(e, "DisplayName");
    entry.StatValue = e.at("StatValue").get<int>();
    out.push_back(std::move(entry));
  }
  return out;
}
UpdatePlayerStatisticsResult ParseUpdatePlayerStatistics(const json&) { return {}; }
GetLeaderboardResult ParseGetLeaderboard(const json& j) { return {ParseLeaderboard(j)}; }
GetLeaderboardAroundPlayerResult ParseGetLeaderboardAroundPlayer(const json& j) { return {ParseLeaderboard(j)}; }
}  // namespace

void PlayFabClientAPI::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                              ResultCallback<UpdatePlayerStatisticsResult> onSuccess,
                                              ErrorCallback onError) {
  // Started as an array so that a request without statistics sends [] and not null. Each entry
  // becomes an object such as {"StatisticName": "kills", "Value": 12}.
  json statistics = json::array();
  for (const auto& s : request.Statistics) statistics.push_back({{"StatisticName", s.StatisticName}, {"Value", s.Value}});
  Call<UpdatePlayerStatisticsResult>("/Client/UpdatePlayerStatistics", {{"Statistics", std::move(statistics)}}, true,
                                     ParseUpdatePlayerStatistics, std::move(onSuccess), std::move(onError));
}

// StartPosition and MaxResultsCount cut a page out of the ranking; both are sent as given, without
// a range check.
void PlayFabClientAPI::GetLeaderboard(const GetLeaderboardRequest& request,
                                      ResultCallback<GetLeaderboardResult> onSuccess, ErrorCallback onError) {
  json body = {{"StatisticName", request.StatisticName},
               {"StartPosition", request.StartPosition},
               {"MaxResultsCount", request.MaxResultsCount}};
  Call<GetLeaderboardResult>("/Client/GetLeaderboard", std::move(body), true, ParseGetLeaderboard,
                             std::move(onSuccess), std::move(onError));
}

// Takes no start position and names no player: the ticket tells the server whose neighbourhood is
// wanted.
void PlayFabClientAPI::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                                  ResultCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                                  ErrorCallback onError) {
  json body = {{"StatisticName", request.StatisticName}, {"MaxResultsCount", request.MaxResultsCount}};
  Call<GetLeaderboardAroundPlayerResult>("/Client/GetLeaderboardAroundPlayer", std::move(body), true,
                                         ParseGetLeaderboardAroundPlayer, std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFab
