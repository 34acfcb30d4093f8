#pragma once
// The in-memory boards of every configured statistic, kept in step with the database: built from it at
// start, changed by this process's writes once they are committed, and by other processes' writes through
// the database's change feed (PostgreSQL). A lost feed, or a removal an operator process made on a
// SQLite file, rebuilds them. Removals (operator, reset, account deletion) take the same path as writes.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/ranking/RankBoard.h"
#include "backend/ranking/RankingSettings.h"
#include "backend/storage/Storage.h"

namespace backend {

class Leaderboards {
 public:
  Leaderboards(Storage& storage, std::vector<StatisticDefinition> statistics);
  ~Leaderboards();  // stops the feed and the watcher
  Leaderboards(const Leaderboards&) = delete;
  Leaderboards& operator=(const Leaderboards&) = delete;

  // Builds the boards from the database and starts following it: the feed where the database has one,
  // else a watcher of the removal epoch (every `epochPollMs`; 0: no watcher, as in a one-shot command).
  void Start(int epochPollMs = 1000);
  void Rebuild();
  double lastRebuildSeconds() const { return lastRebuildSeconds_.load(); }

  const StatisticDefinition* Find(const std::string& name) const;  // null for an unknown statistic
  std::shared_ptr<const RankBoard> Board(const std::string& name) const;  // null for an unknown statistic

  // Writes (validated by the caller), then applies what the database kept.
  void Submit(const std::string& playerId, const std::vector<StatisticWrite>& writes, int64_t nowMs);
  bool Remove(const std::string& statistic, const std::string& playerId);  // false: the player had no value
  void Reset(const std::string& statistic);
  size_t RemovePlayer(const std::string& playerId);  // every statistic of the player (account deletion)

  void Apply(const StatisticChange& change);  // a committed change, from here or another process
  size_t MemoryBytes() const;                 // boards and the shared id table

 private:
  std::map<std::string, std::shared_ptr<RankBoard>> NewBoards();
  void WatchEpoch(int pollMs);

  Storage& storage_;
  std::vector<StatisticDefinition> statistics_;
  PlayerIds players_;
  mutable std::shared_mutex boardsMutex_;
  std::map<std::string, std::shared_ptr<RankBoard>> boards_;
  std::mutex applyMutex_;  // orders applies against a rebuild's swap
  bool rebuilding_ = false;
  std::vector<StatisticChange> pending_;  // applied during a rebuild, replayed on the new boards
  std::mutex rebuildMutex_;
  std::atomic<double> lastRebuildSeconds_{0};
  std::atomic<int64_t> knownEpoch_{0};
  std::unique_ptr<StatisticFeed> feed_;
  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace backend
