/*
 * Implements the Storage interface on a fixed-size set of PostgreSQL connections opened by the
 * constructor. The connections are owned in one list and lent out through a second list of plain
 * pointers, with a mutex and a condition variable as the shared state around them. Accounts,
 * sessions, user data, chat, inventory and statistics go through the same object, while the two
 * Listen methods hand back separate feed objects for changes. Callers pass the current time in as
 * milliseconds wherever a method needs it.
 */
#pragma once
// Storage on a PostgreSQL server, for several server processes sharing one database.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/storage/Storage.h"

namespace backend {

class PostgresStorage final : public Storage {
 public:
  // Opens `connections` connections to the address; creates the tables when missing.
  PostgresStorage(const std::string& url, int connections);
  // Has to be defined where Connection is a complete type, because destroying all_ deletes
  // Connection objects and this header only declares that class.
  ~PostgresStorage() override;

  LoginOutcome LoginWithCustomId(const CustomIdLogin& login) override;
  std::optional<AccountRecord> GetAccount(const std::string& playerId) override;
  std::optional<SessionRecord> FindSession(const std::string& ticketHash) override;
  void ExtendSession(const std::string& ticketHash, int64_t expiresMs) override;
  void DeleteSession(const std::string& ticketHash) override;
  size_t PurgeExpiredSessions(int64_t nowMs) override;
  std::vector<UserDataRecord> GetUserData(const std::string& playerId, const std::vector<std::string>& keys) override;
  UpdateOutcome UpdateUserData(const std::string& playerId, const std::vector<UserDataWrite>& writes,
                               const std::vector<std::string>& removals, const std::string& permission,
                               int64_t nowMs, size_t maxTotalBytes) override;
  std::vector<std::pair<std::string, std::string>> GetTitleData(const std::vector<std::string>& keys) override;
  // An empty optional and an empty string are different arguments here: the first carries no value
  // at all, the second is a value of length zero.
  void SetTitleData(const std::string& key, const std::optional<std::string>& value) override;
  // ---- chat
  int64_t AppendChatLine(const ChatLineRecord& line, int keep) override;
  std::vector<ChatLineRecord> LoadChatLines(int64_t after, bool normalOnly, int most) override;
  ChatIndexes LoadChatIndexes() override;
  // The caller owns the returned feed through the unique_ptr, so it must keep the pointer for as
  // long as it wants the feed object to exist.
  std::unique_ptr<ChangeFeed> ListenChat(ChatFeedHandlers handlers) override;
  // ---- catalogue, inventory, coupons, grants, root entries, deletion
  void ImportCatalog(const std::vector<CatalogItemRecord>& items) override;
  std::vector<CatalogItemRecord> GetCatalog() override;
  int64_t CatalogRevision() override;
  GrantResult GrantItems(const GrantBatch& batch) override;
  std::vector<ItemInstanceRecord> GetInventory(const std::string& playerId, int64_t nowMs) override;
  ConsumeOutcome ConsumeItem(const std::string& playerId, const std::string& instanceId, int64_t nowMs) override;
  bool RevokeItem(const std::string& playerId, const std::string& instanceId) override;
  bool CreateCoupon(const CouponRecord& coupon) override;
  std::optional<CouponRecord> GetCoupon(const std::string& code) override;
  RedeemResult RedeemCoupon(const CouponRedemption& redemption) override;
  // The callback takes an optional, so it must cope with there being no current value as well as
  // with an existing string. The result comes back in two parts, the returned string and
  // `outcome`, and a caller should look at both.
  std::string ChangeUserData(const std::string& playerId, const std::string& key,
                             const std::function<std::string(const std::optional<std::string>&)>& change, int64_t nowMs,
                             size_t maxTotalBytes, UpdateOutcome& outcome) override;
  // Same contract as ChangeUserData, with a receipt id that identifies the change and `repeated`
  // as a further output next to `outcome`.
  std::string ChangeUserDataOnce(const std::string& receiptId, const std::string& playerId, const std::string& key,
                                 const std::function<std::string(const std::optional<std::string>&)>& change,
                                 int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome, bool& repeated) override;
  std::optional<int64_t> DeletionMark(const std::string& playerId) override;
  void WipeUserData(const std::string& playerId) override;
  std::vector<std::string> AccountsMarkedBefore(int64_t markedBeforeMs) override;
  std::vector<StatisticChange> PurgeAccount(const std::string& playerId) override;

  // ---- outside identities and display names
  LoginOutcome LoginWithIdentity(const IdentityLogin& login) override;
  LinkOutcome LinkIdentity(const std::string& playerId, const std::string& kind, const std::string& externalId,
                           bool force, std::string* previousPlayer) override;
  bool UnlinkIdentity(const std::string& playerId, const std::string& kind) override;
  std::vector<IdentityRecord> GetIdentities(const std::string& playerId) override;
  std::optional<AccountRecord> FindAccountByDisplayName(const std::string& displayName) override;
  DisplayNameOutcome SetDisplayName(const std::string& playerId, const std::string& displayName) override;
  bool RedeemCode(const std::string& nonce, int64_t expiresMs, int64_t nowMs) override;

  // ---- statistics (PostgresStatistics.cpp)
  std::vector<StatisticChange> UpdateStatistics(const std::string& playerId, const std::vector<StatisticWrite>& writes,
                                                int64_t nowMs) override;
  std::vector<StatisticRow> LoadStatistics(const std::string& statistic) override;
  // Reports one optional change for one player in one statistic, whereas RemovePlayerStatistics
  // returns a list because a player can appear in several.
  std::optional<StatisticChange> RemoveStatistic(const std::string& statistic, const std::string& playerId) override;
  std::vector<StatisticChange> RemovePlayerStatistics(const std::string& playerId) override;
  StatisticChange ResetStatistic(const std::string& statistic) override;
  std::vector<StatisticRow> QueryStatisticsTop(const std::string& statistic, int start, int count) override;
  std::optional<int64_t> QueryStatisticPosition(const std::string& statistic, const std::string& playerId) override;
  std::optional<int32_t> QueryStatisticValue(const std::string& statistic, const std::string& playerId) override;
  std::vector<std::pair<std::string, std::string>> GetDisplayNames(const std::vector<std::string>& playerIds) override;
  int64_t StatisticsEpoch() override;
  std::unique_ptr<StatisticFeed> ListenStatistics(StatisticFeedHandlers handlers) override;
  bool WithRankingJobLock(const std::function<void()>& job) override;

  // Declared in the public part so that code outside the class can name the type.
  // DeletePlayerStatistics takes one by reference because a PostgreSQL transaction belongs to a
  // single connection: run on another connection, its deletes would not commit or roll back with
  // the caller's work.
  class Connection;

 private:
  // ChangeUserData, kept under a receipt when `receiptId` is set.
  std::string ChangeUserDataIn(const std::string* receiptId, const std::string& playerId, const std::string& key,
                               const std::function<std::string(const std::optional<std::string>&)>& change,
                               int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome, bool* repeated);
  // As a nested class it can reach the private pool members below without a friend declaration.
  class Lease;
  // Deletes a player's statistics and announces each removal, inside the caller's transaction.
  std::vector<StatisticChange> DeletePlayerStatistics(Connection& c, const std::string& playerId);
  // Members are destroyed in reverse order of declaration, so the pointers in idle_ go first, then
  // the connections in all_, and the mutex last. Keep this order when adding fields.
  std::mutex mutex_;
  std::condition_variable freed_;
  // Owns the connections. Each sits behind a unique_ptr, so its address stays the same even if the
  // vector reallocates, which keeps the raw pointers in idle_ valid.
  std::vector<std::unique_ptr<Connection>> all_;
  // Non-owning pointers to connections; never delete through them.
  std::vector<Connection*> idle_;
  // statistics: the address for the listen connection and the schema's notification channel
  std::string url_;
  // PostgreSQL channel names are shared by the whole database, not scoped to a schema, so listener
  // and notifier must use exactly the same name.
  std::string statisticChannel_;
  // Kept apart from the statistics channel, since a session receives notifications just for the
  // channels it listens on.
  std::string chatChannel_;
};

}  // namespace backend
