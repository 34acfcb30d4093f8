/*
 * Keeps one RankBoard per configured statistic and routes committed changes to it. This process's
 * writes go to Storage first, and the changes it returns pass through Apply, as do those from the
 * feed. Rebuild loads a fresh set of boards aside while Apply goes on serving the old set and
 * notes each change for replay, then swaps the sets. applyMutex_ is taken before boardsMutex_
 * wherever both are held.
 */
#include "backend/ranking/Leaderboards.h"

#include <chrono>

#include "engine/base/Log.h"

namespace backend {

Leaderboards::Leaderboards(Storage& storage, std::vector<StatisticDefinition> statistics)
    : storage_(storage), statistics_(std::move(statistics)), boards_(NewBoards()) {}

// stopping_ is set under the watcher's mutex so its wait cannot miss it. The watcher is joined and
// the feed dropped while the boards and mutexes they use still exist.
Leaderboards::~Leaderboards() {
  {
    std::lock_guard lock(watchMutex_);
    stopping_ = true;
  }
  watchWake_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  feed_.reset();
}

// The boards share players_, so a player has the same index on each of them and the id text is
// stored once.
std::map<std::string, std::shared_ptr<RankBoard>> Leaderboards::NewBoards() {
  std::map<std::string, std::shared_ptr<RankBoard>> boards;
  for (const auto& s : statistics_) boards[s.name] = std::make_shared<RankBoard>(players_);
  return boards;
}

void Leaderboards::Start(int epochPollMs) {
  // Listening comes first, so no change committed during the rebuild is missed.
  feed_ = storage_.ListenStatistics({[this](const StatisticChange& c) { Apply(c); },
                                     [this] {
                                       engine::Log::Warning("statistics feed reconnected; rebuilding the leaderboards");
                                       Rebuild();
                                     }});
  // Read before the rebuild: a removal committed in between then shows as a changed epoch and
  // costs one more rebuild instead of going unseen.
  knownEpoch_ = storage_.StatisticsEpoch();
  Rebuild();
  if (!feed_ && epochPollMs > 0) watcher_ = std::thread([this, epochPollMs] { WatchEpoch(epochPollMs); });
}

// One rebuild runs at a time. If loading throws, the old boards stay in use and the noted changes
// are dropped, since they were applied to those boards as well.
void Leaderboards::Rebuild() {
  std::lock_guard rebuild(rebuildMutex_);
  auto started = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(applyMutex_);
    rebuilding_ = true;
    pending_.clear();
  }
  auto boards = NewBoards();
  try {
    for (auto& [name, board] : boards) board->Load(storage_.LoadStatistics(name));
  } catch (...) {
    std::lock_guard lock(applyMutex_);
    rebuilding_ = false;
    pending_.clear();
    throw;
  }
  {
    std::lock_guard lock(applyMutex_);
    // A noted change may already be in the loaded rows; the board's sequence check then ignores
    // it.
    for (const auto& c : pending_)
      if (auto it = boards.find(c.row.statistic); it != boards.end()) it->second->Apply(c);
    pending_.clear();
    rebuilding_ = false;
    std::unique_lock swap(boardsMutex_);
    // Readers holding a board from Board() keep the old one alive. The rest of the old set is
    // freed with the local map, after both of these locks are released.
    boards_.swap(boards);
  }
  lastRebuildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void Leaderboards::WatchEpoch(int pollMs) {
  std::unique_lock lock(watchMutex_);
  // The wait yields false on a timeout, which runs one poll, and true once stopping_ is set.
  while (!watchWake_.wait_for(lock, std::chrono::milliseconds(pollMs), [this] { return stopping_; })) {
    lock.unlock();
    try {
      int64_t epoch = storage_.StatisticsEpoch();
      if (epoch != knownEpoch_.load()) {
        knownEpoch_ = epoch;
        Rebuild();
      }
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("leaderboard watch: ") + e.what());
    }
    lock.lock();
  }
}

const StatisticDefinition* Leaderboards::Find(const std::string& name) const {
  for (const auto& s : statistics_)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<const RankBoard> Leaderboards::Board(const std::string& name) const {
  std::shared_lock lock(boardsMutex_);
  auto it = boards_.find(name);
  return it == boards_.end() ? nullptr : it->second;
}

void Leaderboards::Apply(const StatisticChange& change) {
  std::lock_guard lock(applyMutex_);
  // Noted and also applied below, so readers see it before the swap. applyMutex_ is held to the
  // end, so the swap cannot fall between the two steps.
  if (rebuilding_) pending_.push_back(change);
  std::shared_ptr<RankBoard> board;
  {
    std::shared_lock boards(boardsMutex_);
    auto it = boards_.find(change.row.statistic);
    if (it == boards_.end()) return;
    board = it->second;
  }
  board->Apply(change);
}

void Leaderboards::Submit(const std::string& playerId, const std::vector<StatisticWrite>& writes, int64_t nowMs) {
  for (const auto& c : storage_.UpdateStatistics(playerId, writes, nowMs)) Apply(c);
}

bool Leaderboards::Remove(const std::string& statistic, const std::string& playerId) {
  auto change = storage_.RemoveStatistic(statistic, playerId);
  if (!change) return false;
  ++knownEpoch_;  // our own removal: no rebuild needed
  Apply(*change);
  return true;
}

void Leaderboards::Reset(const std::string& statistic) {
  auto change = storage_.ResetStatistic(statistic);
  ++knownEpoch_;
  Apply(change);
}

size_t Leaderboards::RemovePlayer(const std::string& playerId) {
  auto changes = storage_.RemovePlayerStatistics(playerId);
  // Moves once for the whole call, however many statistics the player had, and not at all when
  // there was none.
  if (!changes.empty()) ++knownEpoch_;
  for (const auto& c : changes) Apply(c);
  return changes.size();
}

size_t Leaderboards::MemoryBytes() const {
  size_t bytes = players_.MemoryBytes();
  std::shared_lock lock(boardsMutex_);
  for (const auto& [name, board] : boards_) bytes += board->MemoryBytes();
  return bytes;
}

}  // namespace backend
