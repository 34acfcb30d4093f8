#pragma once
// The one interface between the routes and the database. SQLite (one machine) and PostgreSQL (many server
// processes sharing one database) implement it; every call is atomic on its own.
// A call that cannot reach the database throws StorageError.

#include <cstdint>
#include <functional>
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

// A write for an account that is gone (purged while a ticket of it was still in use): nothing was written.
class AccountGone : public std::runtime_error {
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

// ---- statistics ---------------------------------------------------------------------------------------------
// One row per statistic and player. `seq` comes from one database-wide sequence, given anew to every change of
// a row, so a process that learns of changes out of order keeps the newest.

enum class Aggregation { Max, Last };  // keep the best value, or the latest

struct StatisticRow {
  std::string statistic;
  std::string playerId;
  int32_t value = 0;
  int64_t reachedMs = 0;  // when the kept value was reached (ties rank the earlier first)
  int64_t seq = 0;
};

struct StatisticWrite {
  std::string statistic;
  int32_t value = 0;
  Aggregation aggregation = Aggregation::Last;
};

// A change as every process applies it: a row written, a player's row removed, a whole statistic reset.
struct StatisticChange {
  enum class Kind { Write, Remove, Reset } kind = Kind::Write;
  StatisticRow row;  // Remove: statistic, playerId and seq; Reset: statistic and seq
};

// Changes made by any process (PostgreSQL notifications), delivered on the feed's own thread. A lost
// connection is reopened; `onResync` then asks for a rebuild, since changes may have been missed.
// Dropping the feed stops it.
class ChangeFeed {
 public:
  virtual ~ChangeFeed() = default;
};
using StatisticFeed = ChangeFeed;
struct StatisticFeedHandlers {
  std::function<void(const StatisticChange&)> onChange;
  std::function<void()> onResync;
};

// ---- chat ---------------------------------------------------------------------------------------------------
// Chat lines carry indexes from one database-wide sequence, given in the order the lines are committed, so a
// reader that has seen index n has seen every line before it.

struct ChatLineRecord {
  int64_t index = 0;
  std::string nickname;
  int rank = 0;         // the sender's place on the stage ranking when sent (0: none)
  std::string message;  // already sanitised
  std::string type;     // "normal", "gacha", "lv", "hello" or "catGacha"
  std::string grade;
};

struct ChatIndexes {
  int64_t all = 0;     // the newest line's index
  int64_t normal = 0;  // the newest "normal" line's index
};

struct ChatFeedHandlers {
  std::function<void(int64_t index, bool normal)> onLine;  // a line another process (or this one) stored
  std::function<void()> onResync;                          // lines may have been missed: read the indexes
};

// ---- catalogue, inventory, coupons, grants, deletion: records

// Writing this user-data key marks the account as deleted in the same transaction; removing it clears the mark.
inline constexpr const char* kDeletionMarkKey = "DeletedPlayerData";

struct CatalogItemRecord {
  std::string itemId;
  std::string displayName;
  std::string customData;             // JSON text of the goods data; empty when none
  std::vector<std::string> bundle;    // item ids a bundle grants beside itself
  std::optional<int64_t> usageSeconds;  // instances expire this long after their grant
  std::string policy;                 // JSON text of the server-only grant policy; empty: no client grant
};

struct ItemInstanceRecord {
  std::string instanceId;
  std::string itemId;
  std::optional<std::string> customData;  // JSON object text of string pairs
  std::optional<std::string> bundleParent;
  std::vector<std::string> bundleContents;  // on a bundle's own instance: its parts' item ids
  int64_t grantedMs = 0;
  std::optional<int64_t> expiresMs;
};

// A cap checked in the grant's transaction: `adding` more of an item, at most perDay a server day, total in all.
struct GrantCap {
  std::string itemId;
  int64_t day = 0;
  int adding = 0;
  int perDay = 0;  // 0: no daily cap
  int total = 0;   // 0: no overall cap
};

struct GrantBatch {
  std::string playerId;
  std::string grantId;  // empty: none; else a repeat answers the first result
  std::vector<ItemInstanceRecord> items;
  std::vector<GrantCap> caps;
  std::string resultJson;  // kept under the grant id
  int64_t nowMs = 0;
};

enum class GrantOutcome { Granted, Repeated, AccountDeleted, DailyCapReached, TotalCapReached };
struct GrantResult {
  GrantOutcome outcome = GrantOutcome::Granted;
  std::string resultJson;  // Repeated: the first grant's
  std::string cappedItem;  // the item whose cap was reached
};

enum class ConsumeOutcome { Consumed, NotFound, AccountDeleted };

struct CouponRecord {
  std::string code;
  std::vector<std::string> itemIds;
  int maxUses = 1;
  int uses = 0;
  int64_t startsMs = 0;
  int64_t endsMs = 0;  // 0: no end
};

struct CouponRedemption {
  std::string playerId;
  std::string code;
  int64_t nowMs = 0;
  int maxFailuresPerMinute = 10;
  // Turns the coupon's item ids into the instances to grant; called inside the transaction.
  std::function<std::vector<ItemInstanceRecord>(const std::vector<std::string>& itemIds)> expand;
};

enum class RedeemOutcome { Redeemed, NotFound, NotActive, UsedUp, AlreadyRedeemed, TooManyAttempts, AccountDeleted };
struct RedeemResult {
  RedeemOutcome outcome = RedeemOutcome::Redeemed;
  std::vector<ItemInstanceRecord> granted;
};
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
  // Removes every session expired by `nowMs`, in batches of short transactions; answers how many.
  virtual size_t PurgeExpiredSessions(int64_t nowMs) = 0;

  // Every record of the player, or only those named (absent names are left out), in key order.
  virtual std::vector<UserDataRecord> GetUserData(const std::string& playerId, const std::vector<std::string>& keys) = 0;
  // Writes and removals together; nothing changes when the player's total would pass maxTotalBytes.
  virtual UpdateOutcome UpdateUserData(const std::string& playerId, const std::vector<UserDataWrite>& writes,
                                       const std::vector<std::string>& removals, const std::string& permission,
                                       int64_t nowMs, size_t maxTotalBytes) = 0;

  // Title-wide settings; an empty key list reads them all.
  virtual std::vector<std::pair<std::string, std::string>> GetTitleData(const std::vector<std::string>& keys) = 0;
  virtual void SetTitleData(const std::string& key, const std::optional<std::string>& value) = 0;  // nullopt clears

  // ---- statistics
  // Applies the writes in one transaction; answers the rows that changed (a Max write that is not better
  // changes nothing). On PostgreSQL every change is announced to the other processes in the same transaction.
  virtual std::vector<StatisticChange> UpdateStatistics(const std::string& playerId,
                                                        const std::vector<StatisticWrite>& writes, int64_t nowMs) = 0;
  virtual std::vector<StatisticRow> LoadStatistics(const std::string& statistic) = 0;  // every row, any order
  // Removes one player's row, every statistic of a player (account deletion), or every row of a statistic.
  virtual std::optional<StatisticChange> RemoveStatistic(const std::string& statistic, const std::string& playerId) = 0;
  virtual std::vector<StatisticChange> RemovePlayerStatistics(const std::string& playerId) = 0;
  virtual StatisticChange ResetStatistic(const std::string& statistic) = 0;
  // The plain indexed reads the in-memory boards replace (kept for comparison and checks).
  virtual std::vector<StatisticRow> QueryStatisticsTop(const std::string& statistic, int start, int count) = 0;
  virtual std::optional<int64_t> QueryStatisticPosition(const std::string& statistic, const std::string& playerId) = 0;
  // One player's kept value of a statistic; none without a row.
  virtual std::optional<int32_t> QueryStatisticValue(const std::string& statistic, const std::string& playerId) = 0;
  // Display names of the players named (absent or unnamed players are left out).
  virtual std::vector<std::pair<std::string, std::string>> GetDisplayNames(const std::vector<std::string>& playerIds) = 0;
  // Bumped by every removal and reset, so a server can notice what a separate operator process did.
  virtual int64_t StatisticsEpoch() = 0;
  // Changes of other processes; nullptr where the database has no notifications (SQLite: one server per file).
  virtual std::unique_ptr<StatisticFeed> ListenStatistics(StatisticFeedHandlers handlers) = 0;
  // Runs `job` while holding the database-wide ranking-job lock; false (not run) when another holder has it.
  virtual bool WithRankingJobLock(const std::function<void()>& job) = 0;
  // ---- chat
  // Stores the line under the next index and keeps only the newest `keep` lines, in one transaction; answers
  // the index given. On PostgreSQL the line is announced to the other processes in the same transaction.
  virtual int64_t AppendChatLine(const ChatLineRecord& line, int keep) = 0;
  // The newest `most` lines after index `after` (only "normal" ones when normalOnly), oldest first.
  virtual std::vector<ChatLineRecord> LoadChatLines(int64_t after, bool normalOnly, int most) = 0;
  virtual ChatIndexes LoadChatIndexes() = 0;
  // Lines stored by any process; nullptr where the database has no notifications (SQLite: one server per file).
  virtual std::unique_ptr<ChangeFeed> ListenChat(ChatFeedHandlers handlers) = 0;
  // ---- catalogue, inventory, coupons, grants, root entries, deletion
  // Replaces the whole catalogue in one transaction; items keep the given order.
  virtual void ImportCatalog(const std::vector<CatalogItemRecord>& items) = 0;
  virtual std::vector<CatalogItemRecord> GetCatalog() = 0;  // in import order
  // Bumped by every import in its transaction, so a cached catalogue notices an operator process's import.
  virtual int64_t CatalogRevision() = 0;
  // All or none, under the player's lock: caps, the grant id and the deletion mark are checked first.
  virtual GrantResult GrantItems(const GrantBatch& batch) = 0;
  virtual std::vector<ItemInstanceRecord> GetInventory(const std::string& playerId, int64_t nowMs) = 0;  // grant order
  // Removes one live instance of the player's, once; an expired or another's instance is NotFound.
  virtual ConsumeOutcome ConsumeItem(const std::string& playerId, const std::string& instanceId, int64_t nowMs) = 0;
  virtual bool RevokeItem(const std::string& playerId, const std::string& instanceId) = 0;  // operator; false: none
  virtual bool CreateCoupon(const CouponRecord& coupon) = 0;  // false: the code exists
  virtual std::optional<CouponRecord> GetCoupon(const std::string& code) = 0;
  // One use of a coupon for a player, with its items, in one transaction; a failed try is counted per minute.
  virtual RedeemResult RedeemCoupon(const CouponRedemption& redemption) = 0;
  // Reads one user-data value, lets `change` make the new one and writes it, atomically for the player.
  // `change` may throw to write nothing. The value written is returned.
  virtual std::string ChangeUserData(const std::string& playerId, const std::string& key,
                                     const std::function<std::string(const std::optional<std::string>&)>& change,
                                     int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome) = 0;
  // As ChangeUserData, once for a store receipt: the first change under `receiptId` is kept, in the same
  // transaction, with the value it wrote; a later call answers that value, changes nothing and sets `repeated`.
  virtual std::string ChangeUserDataOnce(const std::string& receiptId, const std::string& playerId,
                                         const std::string& key,
                                         const std::function<std::string(const std::optional<std::string>&)>& change,
                                         int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome,
                                         bool& repeated) = 0;
  virtual std::optional<int64_t> DeletionMark(const std::string& playerId) = 0;  // when the account was marked
  virtual void WipeUserData(const std::string& playerId) = 0;  // every key but the deletion mark
  virtual std::vector<std::string> AccountsMarkedBefore(int64_t markedBeforeMs) = 0;  // due for the purge
  // Removes every trace of one account, its sessions and statistics included, in one transaction; answers the
  // statistics removed (announced to the boards as RemovePlayerStatistics does). The user-data and statistics
  // writes check the account inside their own transaction and throw AccountGone once it is purged, so a
  // write racing the purge either lands before it and goes with it, or is refused.
  virtual std::vector<StatisticChange> PurgeAccount(const std::string& playerId) = 0;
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

// Opens the database the setting names: a postgresql:// address, else a SQLite file path (a damaged file is
// refused, and an existing empty one unless acceptEmptyFile).
std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections, bool acceptEmptyFile = false);

}  // namespace backend
