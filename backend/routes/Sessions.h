#pragma once
// Logins and tickets. A ticket is 256 random bits, given to the client once and stored only as its SHA-256;
// it expires after the lifetime unless used, and each use pushes the expiry out again. Custom ids are stored
// hashed too. Each login also gets a public session identifier, published to the player's private user data
// under "PlayFabSessionKey", so a device can tell that another one logged in without any secret being stored.

#include <string>

#include "backend/Clock.h"
#include "backend/storage/Storage.h"

namespace backend {

inline constexpr const char* kSessionKey = "PlayFabSessionKey";

struct IssuedLogin {
  std::string ticket;     // the secret the client sends back in X-Session-Ticket
  std::string sessionId;  // the public identifier of this login
  LoginOutcome outcome;
};

class Sessions {
 public:
  Sessions(Storage& storage, Clock clock, int64_t lifetimeSeconds);

  // Throws ApiError AccountNotFound for an unknown id when creation is off.
  IssuedLogin LoginWithCustomId(const std::string& customId, bool createAccount);
  // A login by a verified outside identity (kind, provider id); AccountNotFound as above.
  IssuedLogin LoginWithIdentity(const std::string& kind, const std::string& externalId, bool createAccount);
  // The session of a ticket; throws NotAuthenticated or SessionExpired. Renews the expiry when due.
  SessionRecord Authenticate(std::string_view ticket);
  // Removes the sessions expired by now (a ticket never used again would otherwise stay for good).
  size_t PurgeExpired();

 private:
  // Fills the session fields of a login record, runs `store` (redrawing a colliding new player id) and
  // throws AccountNotFound when nothing was found.
  template <class Login, class Store>
  IssuedLogin Issue(Login& login, Store store);
  Storage& storage_;
  Clock clock_;
  int64_t lifetimeMs_;
};

}  // namespace backend
