/*
 * Passes jobs through a mutex-guarded deque to one thread, which runs them in the order given and
 * posts each result to the main-thread queue.
 */
#include "engine/assets/IoWorker.h"

namespace engine {

IoWorker::IoWorker(MainThreadQueue& queue, IoMode mode) : queue_(queue), mode_(mode) {
  if (mode_ == IoMode::Threaded) thread_ = std::thread([this] { Loop(); });
}

IoWorker::~IoWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  // The lock is released by now, so the woken thread can take it and see stopping_.
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void IoWorker::Post(std::function<void()> fn) {
  // A weak pointer lets the queued call notice that the worker is gone without keeping alive_
  // alive.
  std::weak_ptr<bool> alive = alive_;
  queue_.Post([alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

void IoWorker::Run(Job job, Done done) {
  if (mode_ == IoMode::Inline) {
    std::string error = job();
    Post([done = std::move(done), error = std::move(error)] { done(error); });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.emplace_back(std::move(job), std::move(done));
  }
  wake_.notify_one();
}

void IoWorker::Loop() {
  for (;;) {
    std::pair<Job, Done> next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      next = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs outside the lock, so Run does not block behind a long copy.
    std::string error = next.first();
    Post([done = std::move(next.second), error = std::move(error)] { done(error); });
  }
}

}  // namespace engine
