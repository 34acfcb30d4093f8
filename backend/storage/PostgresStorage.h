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
  ~PostgresStorage() override;

  LoginOutcome LoginWithCustomId(const CustomIdLogin& login) override;
  std::optional<AccountRecord> GetAccount(const std::string& playerId) override;
  std::optional<SessionRecord> FindSession(const std::string& ticketHash) override;
  void ExtendSession(const std::string& ticketHash, int64_t expiresMs) override;
  void DeleteSession(const std::string& ticketHash) override;
  std::vector<UserDataRecord> GetUserData(const std::string& playerId, const std::vector<std::string>& keys) override;
  UpdateOutcome UpdateUserData(const std::string& playerId, const std::vector<UserDataWrite>& writes,
                               const std::vector<std::string>& removals, const std::string& permission,
                               int64_t nowMs, size_t maxTotalBytes) override;
  std::vector<std::pair<std::string, std::string>> GetTitleData(const std::vector<std::string>& keys) override;
  void SetTitleData(const std::string& key, const std::optional<std::string>& value) override;

  // ---- statistics (PostgresStatistics.cpp)
  std::vector<StatisticChange> UpdateStatistics(const std::string& playerId, const std::vector<StatisticWrite>& writes,
                                                int64_t nowMs) override;
  std::vector<StatisticRow> LoadStatistics(const std::string& statistic) override;
  std::optional<StatisticChange> RemoveStatistic(const std::string& statistic, const std::string& playerId) override;
  std::vector<StatisticChange> RemovePlayerStatistics(const std::string& playerId) override;
  StatisticChange ResetStatistic(const std::string& statistic) override;
  std::vector<StatisticRow> QueryStatisticsTop(const std::string& statistic, int start, int count) override;
  std::optional<int64_t> QueryStatisticPosition(const std::string& statistic, const std::string& playerId) override;
  std::vector<std::pair<std::string, std::string>> GetDisplayNames(const std::vector<std::string>& playerIds) override;
  int64_t StatisticsEpoch() override;
  std::unique_ptr<StatisticFeed> ListenStatistics(StatisticFeedHandlers handlers) override;
  bool WithRankingJobLock(const std::function<void()>& job) override;

  class Connection;

 private:
  class Lease;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> all_;
  std::vector<Connection*> idle_;
  // statistics: the address for the listen connection and the schema's notification channel
  std::string url_;
  std::string statisticChannel_;
};

}  // namespace backend
