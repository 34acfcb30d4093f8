#pragma once
// Something that finishes later (a scene load, an asset load, an HTTP request). Routines wait on it;
// completion is always set on the main thread, so polling it needs no lock.

#include <memory>
#include <string>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  const std::string& error() const { return error_; }  // empty on success
  virtual float progress() const { return done_ ? 1.0f : progress_; }

  // Set by the owner of the work, on the main thread.
  void SetProgress(float p) { progress_ = p; }
  void Complete() { done_ = true; }
  void Fail(std::string error) {
    error_ = error.empty() ? "failed" : std::move(error);
    done_ = true;
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::string error_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
