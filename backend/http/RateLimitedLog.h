#pragma once
// Error lines of failed requests, at most one a second per kind, so that a flood of failing requests can
// neither fill the disk nor drown the lines that matter. The next line of a kind says how many were left out.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class RateLimitedLog {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;
  explicit RateLimitedLog(Now now = [] { return std::chrono::steady_clock::now(); });

  // Writes "kind: detail" as an error line, unless a line of this kind was written less than a second ago.
  void Error(const std::string& kind, const std::string& detail);

 private:
  struct Kind {
    std::chrono::steady_clock::time_point last{};
    bool written = false;
    long left = 0;  // lines left out since the last one written
  };
  Now now_;
  std::mutex mutex_;
  std::unordered_map<std::string, Kind> kinds_;
};

}  // namespace backend
