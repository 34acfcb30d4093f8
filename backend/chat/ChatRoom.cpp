/*
 * Keeps the newest chat indexes in two atomics that only rise, fed by the starting read, this
 * process's posts and the storage's announcements, in whatever order these arrive. Stored lines
 * are read from storage on each fetch. Accepted tickets sit in a mutex-guarded map and expire by
 * age.
 */
#include "backend/chat/ChatRoom.h"

#include <algorithm>

namespace backend {
namespace {

void RaiseTo(std::atomic<int64_t>& held, int64_t index) {
  int64_t seen = held.load();
  // A failed exchange reloads `seen`, so the loop ends once another thread has stored an equal or
  // higher index: with 7 held, a late 5 changes nothing.
  while (index > seen && !held.compare_exchange_weak(seen, index)) {
  }
}
}  // namespace

ChatRoom::ChatRoom(Storage& storage, ChatSettings settings, engine::BadWordFilter badWords)
    : storage_(storage), settings_(settings), badWords_(std::move(badWords)) {
  // Listening first: a line stored between the read and the feed's start is then never missed.
  feed_ = storage_.ListenChat({[this](int64_t index, bool normal) { Raise(index, normal); }, [this] { Reload(); }});
  Reload();
}

ChatRoom::~ChatRoom() { feed_.reset(); }

void ChatRoom::Raise(int64_t index, bool normal) {
  RaiseTo(all_, index);
  if (normal) RaiseTo(normal_, index);
}

void ChatRoom::Reload() {
  ChatIndexes read = storage_.LoadChatIndexes();
  RaiseTo(all_, read.all);
  RaiseTo(normal_, read.normal);
}

std::optional<int64_t> ChatRoom::Admit(const std::string& playerId, int64_t nowMs) {
  return posts_.Admit(playerId, nowMs);
}

int64_t ChatRoom::Post(const ChatLineRecord& line) {
  int64_t index = storage_.AppendChatLine(line, settings_.historyLines);
  Raise(index, line.type == "normal");
  return index;
}

std::vector<ChatLineRecord> ChatRoom::Fetch(int64_t after, bool normalOnly) {
  return storage_.LoadChatLines(std::max<int64_t>(0, after), normalOnly, settings_.fetchLines);
}

std::optional<std::string> ChatRoom::FreshTicket(const std::string& ticketHash, int64_t nowMs) {
  std::lock_guard lock(ticketsMutex_);
  auto it = tickets_.find(ticketHash);
  // A clock that stepped back also makes the entry stale. Checked at 1000, it answers up to 10999
  // and no longer at 11000.
  if (it == tickets_.end() || nowMs - it->second.checkedMs >= kTicketFreshMs || nowMs < it->second.checkedMs)
    return std::nullopt;
  return it->second.playerId;
}

void ChatRoom::RememberTicket(const std::string& ticketHash, const std::string& playerId, int64_t nowMs) {
  std::lock_guard lock(ticketsMutex_);
  // Sweeping at most once per window spares most calls the walk over the whole map.
  if (nowMs - lastTicketSweepMs_ >= kTicketFreshMs) {
    std::erase_if(tickets_, [nowMs](const auto& entry) { return nowMs - entry.second.checkedMs >= kTicketFreshMs; });
    lastTicketSweepMs_ = nowMs;
  }
  tickets_[ticketHash] = {playerId, nowMs};
}

}  // namespace backend
