/*
 * Answers the game client's login, account, user data, title data and time calls, each a POST with
 * a JSON body. Login turns a custom id into a session ticket; every other route written out here
 * first trades the X-Session-Ticket header for a session, then reads the body, and user data calls
 * act on that session's player alone. The shared helpers that take a player id or build an answer
 * authenticate nobody, so their caller must have settled who is asking.
 */
#include "backend/ApiError.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "backend/routes/SharedAnswers.h"
#include "backend/routes/UserDataRules.h"

namespace backend {
namespace {
using nlohmann::json;

constexpr size_t kMaxCustomIdBytes = 256;

}  // namespace

json AccountInfo(const AccountRecord& a) {
  std::string created = FormatUtc(a.createdMs);
  return {{"PlayFabId", a.playerId},
          {"Created", created},
          {"TitleInfo", {{"DisplayName", a.displayName}, {"Created", created}}}};
}

namespace {
// Starts as an object so that a player without records gets {} and not null. Should a key come
// twice, the later record wins.
json UserDataJson(const std::vector<UserDataRecord>& records) {
  json data = json::object();
  for (const auto& r : records)
    data[r.key] = {{"Value", r.value}, {"LastUpdated", FormatUtc(r.lastUpdatedMs)}, {"Permission", r.permission}};
  return data;
}

// An absent Permission means Private. The comparison is exact, so "public" is refused, and the one
// value covers all keys written by the request.
std::string CheckedPermission(const RequestBody& body) {
  std::string p = body.String("Permission").value_or("Private");
  if (p != "Private" && p != "Public") throw ApiError(ErrorCode::InvalidParams, "Permission must be Private or Public");
  return p;
}

// A request may name its player only to name the session's own.
void CheckOwnPlayer(const RequestBody& body, const SessionRecord& session) {
  auto named = body.String("PlayFabId");
  if (named && *named != session.playerId)
    throw ApiError(ErrorCode::NotAuthorized, "a player may only reach their own data");
}
}  // namespace

std::vector<std::string> CheckedKeys(const RequestBody& body, const UserDataLimits& limits) {
  auto keys = body.StringList("Keys");
  // The limit itself is still allowed. An empty list passes as well; the ranking job reads a whole
  // save by giving GetUserData an empty one.
  if (keys.size() > limits.maxKeysPerRequest)
    throw ApiError(ErrorCode::TooManyKeys, "at most " + std::to_string(limits.maxKeysPerRequest) + " keys per request");
  return keys;
}

bool WantsAccountInfo(const RequestBody& body) {
  const auto* info = body.Object("InfoRequestParameters");
  if (!info) return false;
  auto it = info->find("GetUserAccountInfo");
  // An explicit null counts as not asked, like a missing key, while any other value that is not a
  // boolean is refused.
  if (it == info->end() || it->is_null()) return false;
  if (!it->is_boolean()) throw ApiError(ErrorCode::InvalidParams, "GetUserAccountInfo must be true or false");
  return it->get<bool>();
}

json LoginAnswer(const IssuedLogin& login, bool wantInfo) {
  json data = {{"PlayFabId", login.outcome.account.playerId},
               {"SessionTicket", login.ticket},
               {"SessionId", login.sessionId},
               {"NewlyCreated", login.outcome.newlyCreated}};
  // Without the request the key is left out altogether, not sent as null.
  if (wantInfo) data["InfoResultPayload"] = {{"AccountInfo", AccountInfo(login.outcome.account)}};
  return data;
}

// Each check runs before the storage call, so a request they refuse writes nothing. The writer
// picks the rules: both kinds pass CheckUserDataUpdate, and only the game client's writes have
// their clock values checked too.
HttpResponse UpdateUserDataFor(RouteContext& c, const std::string& playerId, const RequestBody& body, Writer writer) {
  std::vector<UserDataWrite> writes;
  for (auto& [k, v] : body.StringMap("Data")) writes.push_back({std::move(k), std::move(v)});
  auto removals = body.StringList("KeysToRemove");
  std::string permission = CheckedPermission(body);
  CheckUserDataUpdate(writes, removals, c.settings.limits, writer);
  if (writer == Writer::Client) CheckClientClockWrites(writes, ToMillis(c.clock()));
  // An update with nothing in it succeeds without touching the storage, but only after the checks,
  // so a bad Permission is refused even here.
  if (writes.empty() && removals.empty()) return Ok(json::object());
  // The total depends on what the player already holds, so the storage judges it and reports the
  // result, unlike the limits checked above on the request alone.
  auto outcome =
      c.storage.UpdateUserData(playerId, writes, removals, permission, ToMillis(c.clock()), c.settings.limits.maxTotalBytes);
  if (outcome == UpdateOutcome::TotalExceeded)
    throw ApiError(ErrorCode::UserDataFull, "the player's user data would exceed " +
                                                std::to_string(c.settings.limits.maxTotalBytes) + " bytes");
  return Ok(json::object());
}

json UserDataAnswer(RouteContext& c, const std::string& playerId, const RequestBody& body) {
  return {{"Data", UserDataJson(c.storage.GetUserData(playerId, CheckedKeys(body, c.settings.limits)))}};
}

json TitleDataAnswer(RouteContext& c, const RequestBody& body) {
  json data = json::object();
  // Title data shares the per-request key limit of user data.
  for (auto& [k, v] : c.storage.GetTitleData(CheckedKeys(body, c.settings.limits))) data[k] = v;
  return {{"Data", data}};
}

// The routes keep a pointer to the context, so it must outlive the router.
void AddClientRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  auto ticketOf = [](const HttpRequest& r) { return r.header("X-Session-Ticket"); };

  router.Post("/Client/LoginWithCustomID", [c](const HttpRequest& r) {
    RequestBody body(r.body);
    std::string customId = body.RequiredString("CustomId");
    // The size counts bytes, not characters: 64 characters of four bytes each in UTF-8 already
    // fill the 256.
    if (customId.empty() || customId.size() > kMaxCustomIdBytes)
      throw ApiError(ErrorCode::InvalidParams, "CustomId must hold 1 to 256 bytes");
    bool create = body.Bool("CreateAccount", false);
    // Read before the login, so that a malformed request is refused before an account can be
    // created for it.
    bool wantInfo = WantsAccountInfo(body);
    return Ok(LoginAnswer(c->sessions.LoginWithCustomId(customId, create, r.peer), wantInfo));
  });

  router.Post("/Client/GetAccountInfo", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    CheckOwnPlayer(body, session);
    // Refused instead of ignored: otherwise a lookup of somebody else by these fields would fall
    // through and answer with the caller's own account.
    for (const char* lookup : {"Username", "Email"})
      if (body.Has(lookup)) throw ApiError(ErrorCode::InvalidParams, std::string("lookup by ") + lookup + " is not offered");
    // Another player by display name: only the id and the name.
    if (auto name = body.String("TitleDisplayName")) return Ok({{"AccountInfo", AccountInfoByDisplayName(*c, *name)}});
    // The session does not prove that the account still exists, so its absence is handled here.
    auto account = c->storage.GetAccount(session.playerId);
    if (!account) throw ApiError(ErrorCode::AccountNotFound, "the account no longer exists");
    json info = AccountInfo(*account);
    // Linked identities go only to the player they belong to; the lookup by display name has
    // returned before this.
    AddLinkedIdentities(*c, session.playerId, info);
    return Ok({{"AccountInfo", info}});
  });

  router.Post("/Client/GetUserData", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    CheckOwnPlayer(body, session);
    HttpResponse out = Ok(UserDataAnswer(*c, session.playerId, body));
    // The size is known only once the answer is built. A large one must take a hold for the
    // player, and the hold travels inside the response, so it lasts at least as long as the
    // response keeps it. If none is to be had the request is refused; smaller answers take none.
    if (out.body.size() >= kLargeAnswerBytes && !(out.hold = c->largeAnswers.TryTake(session.playerId)))
      throw ApiError(ErrorCode::AnswersInFlight, "large answers are still on their way to this player; read them first");
    return out;
  });

  router.Post("/Client/UpdateUserData", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    CheckOwnPlayer(body, session);
    return UpdateUserDataFor(*c, session.playerId, body, Writer::Client);
  });

  router.Post("/Client/GetTitleData", [c, ticketOf](const HttpRequest& r) {
    // Called for its check alone: the result is dropped because title data does not depend on the
    // player.
    c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    return Ok(TitleDataAnswer(*c, body));
  });

  router.Post("/Client/GetTime", [c, ticketOf](const HttpRequest& r) {
    c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    // This is the clock that client writes are checked against in UpdateUserDataFor, so a client
    // can align itself with it.
    return Ok({{"Time", FormatUtc(ToMillis(c->clock()))}});
  });

  // ---- catalogue, inventory, coupons, server functions
  AddInventoryClientRoutes(router, context);
}

}  // namespace backend
