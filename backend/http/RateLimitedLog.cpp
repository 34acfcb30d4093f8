#include "backend/http/RateLimitedLog.h"

#include <utility>

#include "engine/base/Log.h"

namespace backend {

RateLimitedLog::RateLimitedLog(Now now) : now_(std::move(now)) {}

void RateLimitedLog::Error(const std::string& kind, const std::string& detail) {
  std::string line;
  {
    std::lock_guard lock(mutex_);
    auto now = now_();
    Kind& k = kinds_[kind];
    if (k.written && now - k.last < std::chrono::seconds(1)) {
      ++k.left;
      return;
    }
    line = kind + ": " + detail;
    if (k.left > 0) line += " (" + std::to_string(k.left) + " more like it left out)";
    k = {now, true, 0};
  }
  engine::Log::Error(line);
}

}  // namespace backend
