/*
 * Issues and checks session tickets. Both logins fill a record of their own kind and hand it to
 * Issue, which adds the ticket's hash, the expiry and a candidate player id, asks AdmitLogin about
 * the address, and runs the storage call. Authenticate later finds the session by the same hash
 * and moves its expiry on. The per-address counts live in memory under countsMutex_, which is
 * released before storage is called.
 */
#include "backend/routes/Sessions.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "backend/ApiError.h"
#include "engine/base/Crypto.h"

namespace backend {
namespace {
// Renewing on every request would make each read a write; once an hour (or a tenth of a short lifetime) is enough.
int64_t RenewStepMs(int64_t lifetimeMs) { return std::min<int64_t>(3600 * 1000, lifetimeMs / 10); }

// Eight random bytes make 16 hex digits, in upper case. The lambda takes unsigned char because
// std::toupper is undefined for negative values.
std::string NewPlayerId() {
  std::string id = engine::RandomHex(8);
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}
}  // namespace

std::string LimitKey(std::string_view address) {
  char text[INET6_ADDRSTRLEN] = {};
  in6_addr v6{};
  // Text this long cannot be an IPv6 address, and refusing it keeps a zero byte at the end of the
  // buffer, which inet_pton needs and a string_view does not promise.
  if (address.size() >= sizeof text) return std::string(address);
  std::memcpy(text, address.data(), address.size());
  if (inet_pton(AF_INET6, text, &v6) != 1 || IN6_IS_ADDR_V4MAPPED(&v6)) return std::string(address);
  // Clears the lower 64 bits, so 2001:db8:1:2:3:4:5:6 is counted as 2001:db8:1:2::/64.
  std::memset(v6.s6_addr + 8, 0, 8);
  inet_ntop(AF_INET6, &v6, text, sizeof text);
  return std::string(text) + "/64";
}

Sessions::Sessions(Storage& storage, Clock clock, int64_t lifetimeSeconds, LoginLimits limits)
    : storage_(storage), clock_(std::move(clock)), lifetimeMs_(lifetimeSeconds * 1000), limits_(limits) {}

bool Sessions::AdmitLogin(std::string_view address, int64_t nowMs) {
  if (address.empty()) return true;
  // Minutes are fixed slots of the clock, not a sliding window: 59,999 ms falls in minute 0 and
  // 60,000 ms in minute 1.
  int64_t minute = nowMs / 60'000;
  std::lock_guard lock(countsMutex_);
  if (minute != countsMinute_) counts_.clear(), countsMinute_ = minute;  // only this minute counts
  AddressCount& n = counts_[LimitKey(address)];
  // With a limit of 10 the tenth login passes and the eleventh throws; a refused login does not
  // raise the count.
  if (limits_.loginsPerMinute > 0 && n.logins >= limits_.loginsPerMinute)
    throw ApiError(ErrorCode::TooManyLogins, "too many logins from this address; try again in a minute");
  ++n.logins;
  return limits_.creationsPerMinute <= 0 || n.creations < limits_.creationsPerMinute;
}

// Separate from AdmitLogin because only the storage outcome tells whether an account was really
// created.
void Sessions::CountCreation(std::string_view address, int64_t nowMs) {
  if (address.empty()) return;
  std::lock_guard lock(countsMutex_);
  if (nowMs / 60'000 != countsMinute_) return;  // a new minute began meanwhile
  ++counts_[LimitKey(address)].creations;
}

template <class Login, class Store>
IssuedLogin Sessions::Issue(Login& login, Store store, std::string_view address) {
  IssuedLogin issued;
  issued.ticket = engine::RandomHex(32);
  issued.sessionId = engine::RandomHex(16);
  login.newPlayerId = NewPlayerId();
  login.ticketHash = engine::Sha256Hex(issued.ticket);
  login.sessionId = issued.sessionId;
  login.nowMs = ToMillis(clock_());
  login.expiresMs = login.nowMs + lifetimeMs_;
  // Past the address's new accounts, the login may still find an existing one; it creates none.
  bool mayCreate = AdmitLogin(address, login.nowMs);
  // Remembered before the flag is cleared, so that a login that finds nothing can be answered as
  // TooManyAccountCreations rather than AccountNotFound.
  bool creationRefused = login.createAccount && !mayCreate;
  if (creationRefused) login.createAccount = false;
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
  if (!issued.outcome.found && creationRefused)
    throw ApiError(ErrorCode::TooManyAccountCreations, "too many new accounts from this address; try again later");
  if (!issued.outcome.found) throw ApiError(ErrorCode::AccountNotFound, "no account has this login");
  if (issued.outcome.newlyCreated) CountCreation(address, login.nowMs);
  return issued;
}

IssuedLogin Sessions::LoginWithCustomId(const std::string& customId, bool createAccount, std::string_view address) {
  CustomIdLogin login;
  // The prefix is part of the hashed text; changing it would leave existing accounts unmatched by
  // their custom ids.
  login.customIdHash = engine::Sha256Hex("custom-id:" + customId);
  login.createAccount = createAccount;
  return Issue(login, [this](const CustomIdLogin& l) { return storage_.LoginWithCustomId(l); }, address);
}

IssuedLogin Sessions::LoginWithIdentity(const std::string& kind, const std::string& externalId, bool createAccount,
                                        std::string_view address) {
  IdentityLogin login;
  login.kind = kind;
  login.externalId = externalId;
  login.createAccount = createAccount;
  return Issue(login, [this](const IdentityLogin& l) { return storage_.LoginWithIdentity(l); }, address);
}

SessionRecord Sessions::Authenticate(std::string_view ticket) {
  if (ticket.empty()) throw ApiError(ErrorCode::NotAuthenticated, "X-Session-Ticket is missing");
  std::string hash = engine::Sha256Hex(ticket);
  auto session = storage_.FindSession(hash);
  if (!session) throw ApiError(ErrorCode::NotAuthenticated, "the session ticket is not valid");
  int64_t now = ToMillis(clock_());
  // A session is already expired at the exact millisecond of expiresMs.
  if (now >= session->expiresMs) {
    storage_.DeleteSession(hash);
    throw ApiError(ErrorCode::SessionExpired, "the session has expired; log in again");
  }
  // Renews once more than one step has passed since the last renewal. With a lifetime of 24 hours
  // the step is one hour, so the write happens when less than 23 hours remain; with 1000 seconds
  // the step is 100 seconds.
  if (session->expiresMs - now < lifetimeMs_ - RenewStepMs(lifetimeMs_)) {
    session->expiresMs = now + lifetimeMs_;
    storage_.ExtendSession(hash, session->expiresMs);
  }
  return *session;
}

size_t Sessions::PurgeExpired() { return storage_.PurgeExpiredSessions(ToMillis(clock_())); }

}  // namespace backend
