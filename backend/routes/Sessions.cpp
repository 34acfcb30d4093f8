#include "backend/routes/Sessions.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/ApiError.h"
#include "engine/base/Crypto.h"

namespace backend {
namespace {
// Renewing on every request would make each read a write; once an hour (or a tenth of a short lifetime) is enough.
int64_t RenewStepMs(int64_t lifetimeMs) { return std::min<int64_t>(3600 * 1000, lifetimeMs / 10); }

std::string NewPlayerId() {
  std::string id = engine::RandomHex(8);
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}
}  // namespace

Sessions::Sessions(Storage& storage, Clock clock, int64_t lifetimeSeconds)
    : storage_(storage), clock_(std::move(clock)), lifetimeMs_(lifetimeSeconds * 1000) {}

template <class Login, class Store>
IssuedLogin Sessions::Issue(Login& login, Store store) {
  IssuedLogin issued;
  issued.ticket = engine::RandomHex(32);
  issued.sessionId = engine::RandomHex(16);
  login.newPlayerId = NewPlayerId();
  login.ticketHash = engine::Sha256Hex(issued.ticket);
  login.sessionId = issued.sessionId;
  login.nowMs = ToMillis(clock_());
  login.expiresMs = login.nowMs + lifetimeMs_;
  // Stored as a JSON string, the form the game compares.
  login.publish.push_back({kSessionKey, nlohmann::json(issued.sessionId).dump()});
  for (int attempt = 0;; ++attempt) {
    try {
      issued.outcome = store(login);
      break;
    } catch (const StorageError&) {
      // A new player id colliding with an existing one is a constraint failure: draw again, once or twice.
      if (attempt >= 2 || !login.createAccount) throw;
      login.newPlayerId = NewPlayerId();
    }
  }
  if (!issued.outcome.found) throw ApiError(ErrorCode::AccountNotFound, "no account has this login");
  return issued;
}

IssuedLogin Sessions::LoginWithCustomId(const std::string& customId, bool createAccount) {
  CustomIdLogin login;
  login.customIdHash = engine::Sha256Hex("custom-id:" + customId);
  login.createAccount = createAccount;
  return Issue(login, [this](const CustomIdLogin& l) { return storage_.LoginWithCustomId(l); });
}

IssuedLogin Sessions::LoginWithIdentity(const std::string& kind, const std::string& externalId, bool createAccount) {
  IdentityLogin login;
  login.kind = kind;
  login.externalId = externalId;
  login.createAccount = createAccount;
  return Issue(login, [this](const IdentityLogin& l) { return storage_.LoginWithIdentity(l); });
}

SessionRecord Sessions::Authenticate(std::string_view ticket) {
  if (ticket.empty()) throw ApiError(ErrorCode::NotAuthenticated, "X-Session-Ticket is missing");
  std::string hash = engine::Sha256Hex(ticket);
  auto session = storage_.FindSession(hash);
  if (!session) throw ApiError(ErrorCode::NotAuthenticated, "the session ticket is not valid");
  int64_t now = ToMillis(clock_());
  if (now >= session->expiresMs) {
    storage_.DeleteSession(hash);
    throw ApiError(ErrorCode::SessionExpired, "the session has expired; log in again");
  }
  if (session->expiresMs - now < lifetimeMs_ - RenewStepMs(lifetimeMs_)) {
    session->expiresMs = now + lifetimeMs_;
    storage_.ExtendSession(hash, session->expiresMs);
  }
  return *session;
}

size_t Sessions::PurgeExpired() { return storage_.PurgeExpiredSessions(ToMillis(clock_())); }

}  // namespace backend
