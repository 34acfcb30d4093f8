#pragma once
// Logins and tickets. A ticket is 256 random bits, given to the client once and stored only as its SHA-256;
// it expires after the lifetime unless used, and each use pushes the expiry out again. Custom ids are stored
// hashed too. Each login also gets a public session identifier, published to the player's private user data
// under "PlayFabSessionKey", so a device can tell that another one logged in without any secret being stored.

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/Clock.h"
#include "backend/storage/Storage.h"

namespace backend {

inline constexpr const char* kSessionKey = "PlayFabSessionKey";

struct IssuedLogin {
  std::string ticket;     // the secret the client sends back in X-Session-Ticket
  std::string sessionId;  // the public identifier of this login
  LoginOutcome outcome;
};

// Logins and account creations a client address may make in a minute (of the server's clock).
struct LoginLimits {
  int loginsPerMinute = 0;    // 0: no limit
  int creationsPerMinute = 0;
};

// The key an address is counted under: an IPv6 address by its /64, the block one subscriber is given (so one
// client cannot spread over fresh addresses), an IPv4 address, mapped or not, whole; anything else as given.
std::string LimitKey(std::string_view address);

class Sessions {
 public:
  Sessions(Storage& storage, Clock clock, int64_t lifetimeSeconds, LoginLimits limits = {});

  // Throws ApiError AccountNotFound for an unknown id when creation is off; TooManyLogins, or
  // TooManyAccountCreations for a new account, past the address's limits (an empty address is not limited).
  IssuedLogin LoginWithCustomId(const std::string& customId, bool createAccount, std::string_view address = {});
  // A login by a verified outside identity (kind, provider id); refusals as above.
  IssuedLogin LoginWithIdentity(const std::string& kind, const std::string& externalId, bool createAccount,
                                std::string_view address = {});
  // The session of a ticket; throws NotAuthenticated or SessionExpired. Renews the expiry when due.
  SessionRecord Authenticate(std::string_view ticket);
  // Removes the sessions expired by now (a ticket never used again would otherwise stay for good).
  size_t PurgeExpired();

 private:
  // Fills the session fields of a login record, runs `store` (redrawing a colliding new player id) and
  // throws AccountNotFound when nothing was found.
  template <class Login, class Store>
  IssuedLogin Issue(Login& login, Store store, std::string_view address);
  // Counts a login of the address; false when its new accounts are used up this minute (the login may
  // still find an existing account). Throws TooManyLogins.
  bool AdmitLogin(std::string_view address, int64_t nowMs);
  void CountCreation(std::string_view address, int64_t nowMs);

  Storage& storage_;
  Clock clock_;
  int64_t lifetimeMs_;
  LoginLimits limits_;
  struct AddressCount {
    int64_t minute = 0;
    int logins = 0;
    int creations = 0;
  };
  std::mutex countsMutex_;
  std::unordered_map<std::string, AddressCount> counts_;  // this minute's addresses only
  int64_t countsMinute_ = 0;
};

}  // namespace backend
