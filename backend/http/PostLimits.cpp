#include "backend/http/PostLimits.h"

#include <algorithm>

namespace backend {
namespace {
constexpr int64_t kSecondMs = 1000;
constexpr int64_t kMinuteMs = 60 * 1000;
}  // namespace

std::optional<int64_t> PostLimits::Admit(const std::string& playerId, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  if (nowMs - lastSweepMs_ >= kMinuteMs) {
    for (auto it = posts_.begin(); it != posts_.end();)
      it = !it->second.empty() && nowMs - it->second.back() < kMinuteMs ? std::next(it) : posts_.erase(it);
    lastSweepMs_ = nowMs;
  }
  auto& times = posts_[playerId];
  while (!times.empty() && nowMs - times.front() >= kMinuteMs) times.pop_front();
  int64_t waitMs = 0;
  // Within each window the oldest post that would still count decides when there is room again.
  auto check = [&](int limit, int64_t windowMs) {
    if (limit <= 0 || static_cast<int>(times.size()) < limit) return;
    int64_t inWindow = 0;
    for (auto t = times.rbegin(); t != times.rend() && nowMs - *t < windowMs; ++t) {
      if (++inWindow == limit) waitMs = std::max(waitMs, *t + windowMs - nowMs);
    }
  };
  check(perSecond_, kSecondMs);
  check(perMinute_, kMinuteMs);
  if (waitMs > 0) return std::max<int64_t>(1, (waitMs + kSecondMs - 1) / kSecondMs);
  times.push_back(nowMs);
  // Without a per-minute limit only the last second matters.
  if (perMinute_ <= 0)
    while (times.size() > static_cast<size_t>(std::max(1, perSecond_))) times.pop_front();
  return std::nullopt;
}

}  // namespace backend
