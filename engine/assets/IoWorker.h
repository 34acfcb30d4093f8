#pragma once
// File work (copies, hashing) off the main thread, with results delivered on the main thread through its
// queue. Its headless twin runs each job inline in the call and still delivers through the queue, so tests
// see the same frame order every run without waiting on a thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"

namespace engine {

enum class IoMode { Threaded, Inline };

class IoWorker {
 public:
  IoWorker(MainThreadQueue& queue, IoMode mode);
  ~IoWorker();  // finishes the running job, drops queued ones; no result is delivered afterwards
  IoWorker(const IoWorker&) = delete;
  IoWorker& operator=(const IoWorker&) = delete;

  using Job = std::function<std::string()>;             // returns an error, empty on success
  using Done = std::function<void(std::string error)>;  // runs on the main thread
  void Run(Job job, Done done);

  // Posts fn to the main thread unless this worker is gone by then (any thread).
  void Post(std::function<void()> fn);
  IoMode mode() const { return mode_; }

 private:
  void Loop();

  MainThreadQueue& queue_;
  IoMode mode_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<Job, Done>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
