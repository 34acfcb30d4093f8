#pragma once
// Callbacks posted from any thread, run on the main thread at the start of the next frame, in order.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> fn) {  // any thread
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
  }
  // Main thread: runs what was posted before the call; callbacks posted while running wait for the next drain.
  size_t Drain() {
    {
      std::lock_guard lock(mutex_);
      running_.swap(pending_);
    }
    size_t n = running_.size();
    for (auto& fn : running_) fn();
    running_.clear();
    return n;
  }
  bool Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
