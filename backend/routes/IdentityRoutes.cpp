// Logins by outside identities (the stand-in providers' verified codes and tokens), their links, the
// issuer of those codes and tokens, and display names.
// Sections: helpers, issuer, logins, links, display names, account info.

#include <algorithm>
#include <memory>

#include "backend/ApiError.h"
#include "backend/identity/IdentityIssuer.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "backend/routes/SharedAnswers.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace backend {
namespace {
using nlohmann::json;

constexpr size_t kMaxCredentialBytes = 4096;

// ---- helpers

std::string Credential(const RequestBody& body, const char* field) {
  std::string v = body.RequiredString(field);
  if (v.empty() || v.size() > kMaxCredentialBytes) throw ApiError(ErrorCode::InvalidParams, std::string(field) + " must hold 1 to 4096 bytes");
  return v;
}

std::string LowerAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return s;
}

// The provider's id a login or link may use: from a verified code (redeemed once) or a verified token.
struct Verifier {
  RouteContext& c;
  const IdentityIssuer& issuer;

  std::string GooglePlayer(const RequestBody& body) const {
    auto v = issuer.VerifyGoogleCode(Credential(body, "ServerAuthCode"), ToMillis(c.clock()));
    if (!c.storage.RedeemCode(v.nonce, v.expiresMs, ToMillis(c.clock())))
      throw ApiError(ErrorCode::AuthCodeAlreadyUsed, "the server auth code was used before");
    return v.externalId;
  }
  std::string AppleSubject(const RequestBody& body) const {
    return issuer.VerifyAppleToken(Credential(body, "IdentityToken"), ToMillis(c.clock()));
  }
};

HttpResponse Link(RouteContext& c, const SessionRecord& session, const char* kind, const std::string& externalId,
                  bool force) {
  std::string previous;
  switch (c.storage.LinkIdentity(session.playerId, kind, externalId, force, &previous)) {
    case LinkOutcome::Linked: break;
    case LinkOutcome::Moved:
      engine::Log::Info(std::string("link: the ") + kind + " identity moved from player " + previous + " to player " +
                        session.playerId);
      break;
    case LinkOutcome::ClaimedElsewhere:
      throw ApiError(ErrorCode::LinkedAccountAlreadyClaimed, std::string("the ") + kind + " identity belongs to another account");
    case LinkOutcome::KindTaken:
      throw ApiError(ErrorCode::AccountAlreadyLinked, std::string("this account already holds another ") + kind + " identity");
  }
  return Ok(json::object());
}

HttpResponse Unlink(RouteContext& c, const SessionRecord& session, const char* kind) {
  if (!c.storage.UnlinkIdentity(session.playerId, kind))
    throw ApiError(ErrorCode::AccountNotLinked, std::string("this account holds no ") + kind + " identity");
  return Ok(json::object());
}

// Hangul syllables, Latin letters and digits, 1 to 8 of them: the same rule the game checks before sending.
bool IsValidDisplayName(const std::string& name) {
  return engine::CodePointsWithin(name, {{U'가', U'힣'}, {U'a', U'z'}, {U'A', U'Z'}, {U'0', U'9'}}, 1, 8);
}
}  // namespace

// ---- account info

json AccountInfoByDisplayName(RouteContext& c, const std::string& name) {
  auto account = c.storage.FindAccountByDisplayName(name);
  if (!account) throw ApiError(ErrorCode::AccountNotFound, "no account has this display name");
  return {{"PlayFabId", account->playerId}, {"TitleInfo", {{"DisplayName", account->displayName}}}};
}

void AddLinkedIdentities(RouteContext& c, const std::string& playerId, json& info) {
  for (const auto& id : c.storage.GetIdentities(playerId)) {
    if (id.kind == IdentityIssuer::kGoogleKind) info["GooglePlayGamesInfo"] = {{"GooglePlayGamesPlayerId", id.externalId}};
    if (id.kind == IdentityIssuer::kAppleKind) info["AppleAccountInfo"] = {{"AppleSubjectId", id.externalId}};
  }
}

void AddIdentityRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  auto issuer = std::make_shared<IdentityIssuer>(context.settings.identityKey, context.settings.titleId);
  auto ticketOf = [](const HttpRequest& r) { return r.header("X-Session-Ticket"); };

  // ---- issuer
  router.Post("/Identity/GetServerAuthCode", [c, issuer](const HttpRequest& r) {
    RequestBody body(r.body);
    auto issued = issuer->IssueGoogleCode(body.RequiredString("AccountSecret"), ToMillis(c->clock()));
    return Ok({{"ServerAuthCode", issued.credential}, {"PlayerId", issued.externalId}});
  });
  router.Post("/Identity/GetIdentityToken", [c, issuer](const HttpRequest& r) {
    RequestBody body(r.body);
    auto issued = issuer->IssueAppleToken(body.RequiredString("AccountSecret"), ToMillis(c->clock()));
    return Ok({{"IdentityToken", issued.credential}, {"UserId", issued.externalId}});
  });

  // ---- logins
  router.Post("/Client/LoginWithGooglePlayGamesServices", [c, issuer](const HttpRequest& r) {
    RequestBody body(r.body);
    if (auto title = body.String("TitleId"); title && *title != c->settings.titleId)
      throw ApiError(ErrorCode::InvalidParams, "TitleId names another title");
    bool create = body.Bool("CreateAccount", false);
    bool wantInfo = WantsAccountInfo(body);
    std::string player = Verifier{*c, *issuer}.GooglePlayer(body);
    return Ok(LoginAnswer(c->sessions.LoginWithIdentity(IdentityIssuer::kGoogleKind, player, create, r.peer), wantInfo));
  });
  router.Post("/Client/LoginWithApple", [c, issuer](const HttpRequest& r) {
    RequestBody body(r.body);
    bool create = body.Bool("CreateAccount", false);
    bool wantInfo = WantsAccountInfo(body);
    std::string subject = Verifier{*c, *issuer}.AppleSubject(body);
    return Ok(LoginAnswer(c->sessions.LoginWithIdentity(IdentityIssuer::kAppleKind, subject, create, r.peer), wantInfo));
  });

  // ---- links
  router.Post("/Client/LinkGooglePlayGamesServicesAccount", [c, issuer, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    bool force = body.Bool("ForceLink", false);
    return Link(*c, session, IdentityIssuer::kGoogleKind, Verifier{*c, *issuer}.GooglePlayer(body), force);
  });
  router.Post("/Client/LinkApple", [c, issuer, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    bool force = body.Bool("ForceLink", false);
    return Link(*c, session, IdentityIssuer::kAppleKind, Verifier{*c, *issuer}.AppleSubject(body), force);
  });
  router.Post("/Client/UnlinkGooglePlayGamesServicesAccount", [c, ticketOf](const HttpRequest& r) {
    return Unlink(*c, c->sessions.Authenticate(ticketOf(r)), IdentityIssuer::kGoogleKind);
  });
  router.Post("/Client/UnlinkApple", [c, ticketOf](const HttpRequest& r) {
    return Unlink(*c, c->sessions.Authenticate(ticketOf(r)), IdentityIssuer::kAppleKind);
  });

  // ---- display names
  router.Post("/Client/UpdateUserTitleDisplayName", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    std::string name = body.RequiredString("DisplayName");
    if (!IsValidDisplayName(name))
      throw ApiError(ErrorCode::InvalidParams, "a display name is 1 to 8 Hangul syllables, Latin letters or digits");
    std::string lower = LowerAscii(name);
    for (const auto& reserved : c->settings.reservedDisplayNames)
      if (LowerAscii(reserved) == lower) throw ApiError(ErrorCode::NameNotAvailable, "this display name is reserved");
    if (auto holder = c->storage.FindAccountByDisplayName(name); holder && holder->playerId != session.playerId)
      throw ApiError(ErrorCode::NameTaken, "another account holds this display name");
    if (c->storage.SetDisplayName(session.playerId, name) == DisplayNameOutcome::Taken)
      throw ApiError(ErrorCode::NameTaken, "another account holds this display name");
    c->topAnswers.NamesChanged();
    return Ok({{"DisplayName", name}});
  });
}

}  // namespace backend
