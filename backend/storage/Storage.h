#pragma once
// The one interface between the routes and the database. SQLite (one machine) and PostgreSQL (many server
// processes sharing one database) implement it; every call is atomic on its own.
// A call that cannot reach the database throws StorageError.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace backend {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AccountRecord {
  std::string playerId;
  std::string displayName;  // empty until a nickname is set
  int64_t createdMs = 0;
};

struct SessionRecord {
  std::string playerId;
  std::string sessionId;  // the public identifier of the login, never the ticket
  int64_t expiresMs = 0;
};

struct UserDataRecord {
  std::string key;
  std::string value;
  int64_t lastUpdatedMs = 0;
  std::string permission;  // "Private" or "Public"
};

struct UserDataWrite {
  std::string key;
  std::string value;
};

// One login in one transaction: find (or create) the account, store the session, publish entries.
struct CustomIdLogin {
  std::string customIdHash;
  bool createAccount = false;
  std::string newPlayerId;       // used when the account is created
  std::string ticketHash;
  std::string sessionId;
  int64_t nowMs = 0;
  int64_t expiresMs = 0;
  std::vector<UserDataWrite> publish;  // private user data written with the session (the session identifier)
};

struct LoginOutcome {
  bool found = false;  // false: unknown custom id and no creation asked
  bool newlyCreated = false;
  AccountRecord account;
};

enum class UpdateOutcome { Ok, TotalExceeded };

// ---- outside identities and display names
// An outside identity (kind "GooglePlayGames" or "Apple", the provider's id) held by at most one account;
// an account holds at most one of each kind.
struct IdentityRecord {
  std::string kind;
  std::string externalId;
  std::string playerId;
};

// A login by an outside identity, in one transaction like CustomIdLogin.
struct IdentityLogin {
  std::string kind;
  std::string externalId;
  bool createAccount = false;
  std::string newPlayerId;
  std::string ticketHash;
  std::string sessionId;
  int64_t nowMs = 0;
  int64_t expiresMs = 0;
  std::vector<UserDataWrite> publish;
};

enum class LinkOutcome {
  Linked,          // now held by the player (also when it already was)
  Moved,           // taken from another account (force), which no longer holds it
  ClaimedElsewhere,  // another account holds it and force is off: nothing changed
  KindTaken,       // the player holds another identity of this kind: nothing changed
};

enum class DisplayNameOutcome { Ok, Taken };

class Storage {
 public:
  virtual ~Storage() = default;

  virtual LoginOutcome LoginWithCustomId(const CustomIdLogin& login) = 0;  // false found leaves nothing behind
  virtual std::optional<AccountRecord> GetAccount(const std::string& playerId) = 0;

  virtual std::optional<SessionRecord> FindSession(const std::string& ticketHash) = 0;
  virtual void ExtendSession(const std::string& ticketHash, int64_t expiresMs) = 0;
  virtual void DeleteSession(const std::string& ticketHash) = 0;

  // Every record of the player, or only those named (absent names are left out), in key order.
  virtual std::vector<UserDataRecord> GetUserData(const std::string& playerId, const std::vector<std::string>& keys) = 0;
  // Writes and removals together; nothing changes when the player's total would pass maxTotalBytes.
  virtual UpdateOutcome UpdateUserData(const std::string& playerId, const std::vector<UserDataWrite>& writes,
                                       const std::vector<std::string>& removals, const std::string& permission,
                                       int64_t nowMs, size_t maxTotalBytes) = 0;

  // Title-wide settings; an empty key list reads them all.
  virtual std::vector<std::pair<std::string, std::string>> GetTitleData(const std::vector<std::string>& keys) = 0;
  virtual void SetTitleData(const std::string& key, const std::optional<std::string>& value) = 0;  // nullopt clears

  // ---- outside identities and display names
  virtual LoginOutcome LoginWithIdentity(const IdentityLogin& login) = 0;  // false found leaves nothing behind
  // Links the identity to the player; with force, moves it from the account holding it (previousPlayer set).
  virtual LinkOutcome LinkIdentity(const std::string& playerId, const std::string& kind, const std::string& externalId,
                                   bool force, std::string* previousPlayer) = 0;
  virtual bool UnlinkIdentity(const std::string& playerId, const std::string& kind) = 0;  // false: none held
  virtual std::vector<IdentityRecord> GetIdentities(const std::string& playerId) = 0;     // by kind
  virtual std::optional<AccountRecord> FindAccountByDisplayName(const std::string& displayName) = 0;
  // Sets the name; Taken when another account holds it (a unique index decides races).
  virtual DisplayNameOutcome SetDisplayName(const std::string& playerId, const std::string& displayName) = 0;
  // Marks a single-use code's nonce as redeemed; false when it was before. Nonces past expiry are purged.
  virtual bool RedeemCode(const std::string& nonce, int64_t expiresMs, int64_t nowMs) = 0;
};

// Opens the database the setting names: a postgresql:// address, else a SQLite file path.
std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections);

}  // namespace backend
