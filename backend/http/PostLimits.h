#pragma once
// Per-player limits on posts in the last second and minute (chat lines, operator notices). Players who stopped
// posting are forgotten once a minute, so memory follows who posts now.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace backend {

class PostLimits {
 public:
  PostLimits(int perSecond, int perMinute) : perSecond_(perSecond), perMinute_(perMinute) {}  // 0: no limit

  // Counts a post of the player at `nowMs`; the seconds to wait (at least 1) when it is over a limit, when
  // nothing is counted.
  std::optional<int64_t> Admit(const std::string& playerId, int64_t nowMs);

 private:
  int perSecond_;
  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<int64_t>> posts_;  // each player's post times of the last minute
  int64_t lastSweepMs_ = 0;
};

}  // namespace backend
