#pragma once
// One statistic's leaderboard in memory: an order-statistic tree (a treap whose nodes count their subtree)
// over (value descending, time reached ascending, player id ascending), plus player -> entry. Rank, the
// k-th entry and a window of k entries cost O(log n + k). Readers run in parallel under a shared lock.
//
// Every change carries the database's sequence number; a change older than what the board holds for
// that player (or older than the last reset) is ignored, so changes may arrive twice or out of order.

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/storage/Storage.h"

namespace backend {

// Player ids interned once for every board: the boards keep 4-byte indices.
class PlayerIds {
 public:
  uint32_t Intern(const std::string& id);
  std::optional<uint32_t> Find(std::string_view id) const;
  std::string_view Name(uint32_t index) const;  // valid for the table's life (names are never removed)
  size_t size() const;
  size_t MemoryBytes() const;  // an estimate of what the table holds

 private:
  mutable std::shared_mutex mutex_;
  std::deque<std::string> names_;  // stable addresses for the views below
  std::unordered_map<std::string_view, uint32_t> index_;
};

struct BoardEntry {
  int64_t position = 0;  // from 0, best first
  std::string playerId;
  int32_t value = 0;
};

class RankBoard {
 public:
  explicit RankBoard(PlayerIds& players);

  bool Apply(const StatisticChange& change);  // true when the board changed
  void Load(const std::vector<StatisticRow>& rows);  // the board as the rows say (used on an empty board)

  // From position start; `topVersion`, when given, receives the version the entries were read at.
  std::vector<BoardEntry> Top(int64_t start, int count, uint64_t* topVersion = nullptr) const;
  std::vector<BoardEntry> Around(const std::string& playerId, int count) const;  // empty without a value
  std::optional<int64_t> PositionOf(const std::string& playerId) const;
  std::vector<BoardEntry> All() const;  // every entry in order (checks and the operator's view)
  size_t size() const;
  size_t MemoryBytes() const;  // nodes and player slots, not the shared id table

  // Moves whenever what the first kTopTracked positions hold may have changed (a change that leaves them
  // alone leaves it), so an answer built from them stays good while it reads the same.
  static constexpr int64_t kTopTracked = 100;
  uint64_t topVersion() const { return topVersion_.load(std::memory_order_acquire); }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Node {  // 32 bytes
    int64_t reachedMs;
    int32_t value;
    uint32_t player;
    uint32_t left = kNone, right = kNone;
    uint32_t priority;
    uint32_t count = 1;  // nodes in this subtree
  };
  struct Slot {
    uint32_t node = kNone;
    int64_t seq = 0;  // of the last change applied for the player (a removal leaves it behind)
  };

  bool Before(const Node& a, const Node& b) const;  // a ranks before b
  uint32_t Count(uint32_t n) const { return n == kNone ? 0 : nodes_[n].count; }
  void Fix(uint32_t n) { nodes_[n].count = 1 + Count(nodes_[n].left) + Count(nodes_[n].right); }
  void Split(uint32_t t, const Node& key, uint32_t& l, uint32_t& r);  // l: before key, r: the rest
  uint32_t Merge(uint32_t l, uint32_t r);
  void Insert(uint32_t n);
  void Erase(uint32_t n);
  uint32_t Kth(int64_t k) const;
  int64_t PositionOfNode(uint32_t n) const;
  uint32_t NewNode(int32_t value, int64_t reachedMs, uint32_t player);
  Slot& SlotOf(uint32_t player);
  void Clear();
  BoardEntry EntryAt(int64_t position, uint32_t node) const;

  PlayerIds& players_;
  mutable std::shared_mutex mutex_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> free_;
  std::vector<Slot> slots_;  // by player index
  uint32_t root_ = kNone;
  int64_t resetSeq_ = 0;     // changes at or below it came before the last reset
  uint32_t rng_ = 0x9E3779B9u;
  std::atomic<uint64_t> topVersion_{0};
};

}  // namespace backend
