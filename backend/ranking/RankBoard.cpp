/*
 * Ranks players in a treap, a search tree balanced by random priorities, whose nodes sit in one
 * vector and refer to each other by index. Subtree counts turn a position into a node and a node
 * into a position by one walk down from the root. PlayerIds maps id text to the small index that
 * selects a player's slot, which holds the current node and the sequence number of the last change
 * taken. Apply and Load change the tree under the exclusive lock and reads share it; changes may
 * arrive late or twice, because sequence numbers sort them out.
 */
#include "backend/ranking/RankBoard.h"

#include <algorithm>
#include <mutex>

namespace backend {

// ---- player ids

uint32_t PlayerIds::Intern(const std::string& id) {
  {
    std::shared_lock lock(mutex_);
    if (auto it = index_.find(id); it != index_.end()) return it->second;
  }
  std::unique_lock lock(mutex_);
  // Looked up again because another thread may have added the id between the two locks.
  if (auto it = index_.find(id); it != index_.end()) return it->second;
  auto index = static_cast<uint32_t>(names_.size());
  names_.push_back(id);
  // The key is taken from the stored name, not from the caller's string, which may be gone after
  // the call.
  index_.emplace(names_.back(), index);
  return index;
}

std::optional<uint32_t> PlayerIds::Find(std::string_view id) const {
  std::shared_lock lock(mutex_);
  auto it = index_.find(id);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

std::string_view PlayerIds::Name(uint32_t index) const {
  std::shared_lock lock(mutex_);
  return names_[index];
}

size_t PlayerIds::size() const {
  std::shared_lock lock(mutex_);
  return names_.size();
}

size_t PlayerIds::MemoryBytes() const {
  std::shared_lock lock(mutex_);
  size_t bytes = index_.bucket_count() * sizeof(void*);
  for (const auto& n : names_) {
    // Strings of up to 15 characters are counted as held inside the string object, longer ones as
    // a separate block with its terminator.
    bytes += sizeof(std::string) + (n.capacity() > 15 ? n.capacity() + 1 : 0);
    bytes += sizeof(std::string_view) + sizeof(uint32_t) + 2 * sizeof(void*);  // a hash node
  }
  return bytes;
}

// ---- tree

RankBoard::RankBoard(PlayerIds& players) : players_(players) {}

// Higher values come first, then the earlier time, then the smaller id. Ids are compared as text
// because index numbers depend on the order of interning, which can differ between processes.
bool RankBoard::Before(const Node& a, const Node& b) const {
  if (a.value != b.value) return a.value > b.value;
  if (a.reachedMs != b.reachedMs) return a.reachedMs < b.reachedMs;
  if (a.player == b.player) return false;
  return players_.Name(a.player) < players_.Name(b.player);
}

// Cuts subtree t in two: l gets the nodes that rank before key, r the rest. The references point
// into nodes_, so nodes_ must not grow during the call.
void RankBoard::Split(uint32_t t, const Node& key, uint32_t& l, uint32_t& r) {
  if (t == kNone) {
    l = r = kNone;
    return;
  }
  if (Before(nodes_[t], key)) {
    Split(nodes_[t].right, key, nodes_[t].right, r);
    l = t;
  } else {
    Split(nodes_[t].left, key, l, nodes_[t].left);
    r = t;
  }
  Fix(t);
}

// Every node of l must rank before every node of r. The root with the higher priority stays on
// top, which keeps the tree balanced on average.
uint32_t RankBoard::Merge(uint32_t l, uint32_t r) {
  if (l == kNone) return r;
  if (r == kNone) return l;
  if (nodes_[l].priority > nodes_[r].priority) {
    nodes_[l].right = Merge(nodes_[l].right, r);
    Fix(l);
    return l;
  }
  nodes_[r].left = Merge(l, nodes_[r].left);
  Fix(r);
  return r;
}

void RankBoard::Insert(uint32_t n) {
  uint32_t l, r;
  Split(root_, nodes_[n], l, r);
  root_ = Merge(Merge(l, n), r);
}

// n must be in the tree with the key it was inserted under, as the walk ends only on meeting it.
// The counts on the way down drop by one because each of those subtrees loses n.
void RankBoard::Erase(uint32_t n) {
  // Walk down to n by key, then replace it by the merge of its children.
  uint32_t* link = &root_;
  while (*link != n) {
    uint32_t t = *link;
    --nodes_[t].count;
    link = Before(nodes_[n], nodes_[t]) ? &nodes_[t].left : &nodes_[t].right;
  }
  *link = Merge(nodes_[n].left, nodes_[n].right);
  free_.push_back(n);
}

// k counts from 0. With 3 nodes on the left, k = 2 goes left, k = 3 is this node, and k = 5 goes
// right as k = 1, since 4 nodes are passed.
uint32_t RankBoard::Kth(int64_t k) const {
  uint32_t t = root_;
  while (t != kNone) {
    int64_t left = Count(nodes_[t].left);
    if (k < left) {
      t = nodes_[t].left;
    } else if (k == left) {
      return t;
    } else {
      k -= left + 1;
      t = nodes_[t].right;
    }
  }
  return kNone;
}

// Counts the nodes that rank before n: each step to the right adds the node left behind and its
// whole left subtree.
int64_t RankBoard::PositionOfNode(uint32_t n) const {
  int64_t before = 0;
  uint32_t t = root_;
  while (t != kNone && t != n) {
    if (Before(nodes_[n], nodes_[t])) {
      t = nodes_[t].left;
    } else {
      before += Count(nodes_[t].left) + 1;
      t = nodes_[t].right;
    }
  }
  return before + (t == kNone ? 0 : Count(nodes_[t].left));
}

uint32_t RankBoard::NewNode(int32_t value, int64_t reachedMs, uint32_t player) {
  // A xorshift step for the priority. The state must never be zero, as it would then stay zero.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  Node node{reachedMs, value, player, kNone, kNone, rng_, 1};
  if (!free_.empty()) {
    uint32_t n = free_.back();
    free_.pop_back();
    nodes_[n] = node;
    return n;
  }
  // May move the vector, so no reference to a node may be held across this call.
  nodes_.push_back(node);
  return static_cast<uint32_t>(nodes_.size() - 1);
}

RankBoard::Slot& RankBoard::SlotOf(uint32_t player) {
  // Grows by half at least, so rising indices do not resize each time: with 100 slots, player 100
  // brings 150. Growth invalidates slot references taken earlier.
  if (player >= slots_.size()) slots_.resize(std::max<size_t>(player + 1, slots_.size() * 3 / 2));
  return slots_[player];
}

void RankBoard::Clear() {
  nodes_.clear();
  free_.clear();
  slots_.clear();
  root_ = kNone;
}

// ---- changes

bool RankBoard::Apply(const StatisticChange& change) {
  std::unique_lock lock(mutex_);
  // Clear wipes the slots and their sequence numbers, so this check alone keeps changes from
  // before a reset out.
  if (change.row.seq <= resetSeq_) return false;
  if (change.kind == StatisticChange::Kind::Reset) {
    Clear();
    resetSeq_ = change.row.seq;
    topVersion_.fetch_add(1, std::memory_order_release);
    return true;
  }
  Slot& slot = SlotOf(players_.Intern(change.row.playerId));
  if (change.row.seq <= slot.seq) return false;
  // Kept for a removal as well, so an older write that arrives late cannot bring the player back:
  // after a removal with number 12, a write with 10 is ignored.
  slot.seq = change.row.seq;
  uint32_t player = static_cast<uint32_t>(&slot - slots_.data());
  bool touchesTop = false;
  if (slot.node != kNone) {
    // Measured before the erase and again after the insert, since leaving the tracked top changes
    // it as much as entering does.
    touchesTop = PositionOfNode(slot.node) < kTopTracked;
    Erase(slot.node);
    slot.node = kNone;
  }
  if (change.kind == StatisticChange::Kind::Write) {
    uint32_t n = NewNode(change.row.value, change.row.reachedMs, player);
    Insert(n);
    slots_[player].node = n;
    touchesTop = touchesTop || PositionOfNode(n) < kTopTracked;
  }
  if (touchesTop) topVersion_.fetch_add(1, std::memory_order_release);
  return true;
}

void RankBoard::Load(const std::vector<StatisticRow>& rows) {
  std::vector<std::pair<uint32_t, const StatisticRow*>> interned;
  interned.reserve(rows.size());
  // Ids are interned before the board's lock is taken, which shortens the time readers are kept
  // out.
  for (const auto& r : rows) interned.emplace_back(players_.Intern(r.playerId), &r);
  std::unique_lock lock(mutex_);
  nodes_.reserve(nodes_.size() + rows.size());
  for (const auto& [player, row] : interned) {
    Slot& slot = SlotOf(player);
    // Rows are merged into what the board holds, so a row no newer than the player's last change
    // or the last reset is skipped.
    if (row->seq <= slot.seq || row->seq <= resetSeq_) continue;
    if (slot.node != kNone) Erase(slot.node);
    slot.seq = row->seq;
    uint32_t n = NewNode(row->value, row->reachedMs, player);
    Insert(n);
    slots_[player].node = n;
  }
  topVersion_.fetch_add(1, std::memory_order_release);
}

// ---- reads

BoardEntry RankBoard::EntryAt(int64_t position, uint32_t node) const {
  return {position, std::string(players_.Name(nodes_[node].player)), nodes_[node].value};
}

std::vector<BoardEntry> RankBoard::Top(int64_t start, int count, uint64_t* topVersion) const {
  std::shared_lock lock(mutex_);
  // Read under the same lock as the rows. Changes raise it under the exclusive lock, so the number
  // belongs to exactly these rows.
  if (topVersion) *topVersion = topVersion_.load(std::memory_order_acquire);
  std::vector<BoardEntry> out;
  int64_t end = std::min<int64_t>(Count(root_), start + std::max(0, count));
  // A negative start shortens the page: start -2 with count 5 gives positions 0 to 2.
  for (int64_t k = std::max<int64_t>(0, start); k < end; ++k) out.push_back(EntryAt(k, Kth(k)));
  return out;
}

std::optional<int64_t> RankBoard::PositionOf(const std::string& playerId) const {
  auto player = players_.Find(playerId);
  std::shared_lock lock(mutex_);
  // The id table is shared between boards, so a known player may lie beyond this board's slots or
  // have no node here.
  if (!player || *player >= slots_.size() || slots_[*player].node == kNone) return std::nullopt;
  return PositionOfNode(slots_[*player].node);
}

std::vector<BoardEntry> RankBoard::Around(const std::string& playerId, int count) const {
  auto player = players_.Find(playerId);
  std::shared_lock lock(mutex_);
  std::vector<BoardEntry> out;
  if (!player || *player >= slots_.size() || slots_[*player].node == kNone || count <= 0) return out;
  int64_t position = PositionOfNode(slots_[*player].node);
  int64_t size = Count(root_);
  // The player in the middle (first for a window of one), shifted to stay inside the board.
  int64_t start = std::clamp<int64_t>(position - (count - 1) / 2, 0, std::max<int64_t>(0, size - count));
  // Position 7 on a board of 9 with count 5 would start at 5, but is pulled back to 4, giving
  // positions 4 to 8. A board smaller than count is returned whole.
  start = std::min(start, position);
  int64_t end = std::min<int64_t>(size, start + count);
  for (int64_t k = start; k < end; ++k) out.push_back(EntryAt(k, Kth(k)));
  return out;
}

std::vector<BoardEntry> RankBoard::All() const { return Top(0, static_cast<int>(size())); }

size_t RankBoard::size() const {
  std::shared_lock lock(mutex_);
  return Count(root_);
}

size_t RankBoard::MemoryBytes() const {
  std::shared_lock lock(mutex_);
  return nodes_.capacity() * sizeof(Node) + slots_.capacity() * sizeof(Slot) + free_.capacity() * sizeof(uint32_t);
}

}  // namespace backend
