#pragma once
// The chat of one server process: the two newest indexes held in memory (so the index polls of many players
// never reach the database), kept current by this process's posts and, on PostgreSQL, by the other
// processes' announcements; a lost announcement connection reads them again. Also the per-player post limits.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/http/PostLimits.h"
#include "backend/storage/Storage.h"
#include "engine/base/BadWordFilter.h"

namespace backend {

struct ChatSettings {
  int linesPerSecond = 1;   // per player; 0: no limit
  int linesPerMinute = 20;  // per player; 0: no limit
  int historyLines = 1000;  // kept in the database
  int fetchLines = 50;      // the most lines one fetch answers
};

class ChatRoom {
 public:
  // Reads the indexes and starts following the other processes where the database announces lines.
  ChatRoom(Storage& storage, ChatSettings settings, engine::BadWordFilter badWords);
  ~ChatRoom();  // stops the feed
  ChatRoom(const ChatRoom&) = delete;
  ChatRoom& operator=(const ChatRoom&) = delete;

  ChatIndexes indexes() const { return {all_.load(), normal_.load()}; }
  const engine::BadWordFilter& badWords() const { return badWords_; }
  const ChatSettings& settings() const { return settings_; }

  // Counts a post of the player at `nowMs`; the seconds to wait (at least 1) when it is over a limit, when
  // nothing is counted.
  std::optional<int64_t> Admit(const std::string& playerId, int64_t nowMs);
  // Stores a sanitised line and takes its index into the held ones.
  int64_t Post(const ChatLineRecord& line);
  std::vector<ChatLineRecord> Fetch(int64_t after, bool normalOnly);

  // Tickets the sessions accepted lately, by their hash, so the index polls need no database read: the
  // player's id while the check is fresh (kTicketFreshMs), else none and the caller checks again.
  static constexpr int64_t kTicketFreshMs = 10'000;
  std::optional<std::string> FreshTicket(const std::string& ticketHash, int64_t nowMs);
  void RememberTicket(const std::string& ticketHash, const std::string& playerId, int64_t nowMs);

 private:
  void Raise(int64_t index, bool normal);
  void Reload();

  Storage& storage_;
  ChatSettings settings_;
  engine::BadWordFilter badWords_;
  std::atomic<int64_t> all_{0};
  std::atomic<int64_t> normal_{0};
  PostLimits posts_{settings_.linesPerSecond, settings_.linesPerMinute};
  struct CheckedTicket {
    std::string playerId;
    int64_t checkedMs = 0;
  };
  std::mutex ticketsMutex_;
  std::unordered_map<std::string, CheckedTicket> tickets_;
  int64_t lastTicketSweepMs_ = 0;
  std::unique_ptr<ChangeFeed> feed_;  // last: stopped before the rest goes
};

}  // namespace backend
