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
class StatisticFeed {
 public:
  virtual ~StatisticFeed() = default;
};
struct StatisticFeedHandlers {
  std::function<void(const StatisticChange&)> onChange;
  std::function<void()> onResync;
};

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
  // Display names of the players named (absent or unnamed players are left out).
  virtual std::vector<std::pair<std::string, std::string>> GetDisplayNames(const std::vector<std::string>& playerIds) = 0;
  // Bumped by every removal and reset, so a server can notice what a separate operator process did.
  virtual int64_t StatisticsEpoch() = 0;
  // Changes of other processes; nullptr where the database has no notifications (SQLite: one server per file).
  virtual std::unique_ptr<StatisticFeed> ListenStatistics(StatisticFeedHandlers handlers) = 0;
  // Runs `job` while holding the database-wide ranking-job lock; false (not run) when another holder has it.
  virtual bool WithRankingJobLock(const std::function<void()>& job) = 0;
};

// Opens the database the setting names: a postgresql:// address, else a SQLite file path.
std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections);

}  // namespace backend
