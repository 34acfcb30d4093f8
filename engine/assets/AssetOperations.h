#pragma once
// The operations the asset system hands out; routines wait on them (co_await op). Each completes on the
// main thread, succeeded or failed with its error (the error is also logged once, when it fails).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AsyncOperation.h"
#include "engine/core/GameObject.h"

namespace engine {

// A handle whose result can be given back to the asset system (AssetSystem::Release).
class ReleasableOperation : public AsyncOperation {
 public:
  bool isReleased() const { return released_; }

 protected:
  friend class AssetSystem;
  virtual void DropResult() {}
  bool released_ = false;
  bool holdsResult_ = false;  // a load that succeeded: counted in AssetSystem::liveHandles()
};

// A typed load by address; result() is null until it succeeded, and again after release.
template <class T>
class AssetLoadOperation final : public ReleasableOperation {
 public:
  explicit AssetLoadOperation(std::string address) : address_(std::move(address)) {}
  const std::string& address() const { return address_; }
  std::shared_ptr<const T> result() const { return result_; }
  const T* asset() const { return result_.get(); }

 private:
  friend class AssetSystem;
  void DropResult() override { result_.reset(); }
  std::string address_;
  std::shared_ptr<const T> result_;
};

// An instance made by address; result() is null until it succeeded, or once the object is gone.
class InstantiateOperation final : public ReleasableOperation {
 public:
  explicit InstantiateOperation(std::string address) : address_(std::move(address)) {}
  const std::string& address() const { return address_; }
  GameObject* result() const { return result_.get(); }

 private:
  friend class AssetSystem;
  std::string address_;
  Ref<GameObject> result_;
};

// How many bytes some labels still need (files missing from the cache or not matching their hash).
class DownloadSizeOperation final : public ReleasableOperation {
 public:
  int64_t bytes() const { return bytes_; }

 private:
  friend class AssetSystem;
  int64_t bytes_ = 0;
};

// Callbacks of a download, on the main thread.
struct DownloadCallbacks {
  std::function<void(const std::string& path, uint64_t received, uint64_t size)> onFileProgress;
  std::function<void(uint64_t downloaded, uint64_t total)> onProgress;  // all files of this download
  std::function<void(double bytesPerSecond)> onSpeed;                 // average since it began
};

// Fetches every missing file of some labels into the cache, checking each file's hash.
class DownloadOperation final : public ReleasableOperation {
 public:
  explicit DownloadOperation(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }                  // the labels, for messages
  uint64_t totalBytes() const { return totalBytes_; }                // what was missing when it began
  uint64_t downloadedBytes() const { return downloadedBytes_; }
  double bytesPerSecond() const { return bytesPerSecond_; }
  const std::vector<std::string>& files() const { return files_; }  // the paths it fetches
  float progress() const override {
    if (isDone() && succeeded()) return 1.0f;
    return totalBytes_ ? static_cast<float>(static_cast<double>(downloadedBytes_) / totalBytes_) : 0.0f;
  }

 private:
  friend class AssetSystem;
  std::string name_;
  DownloadCallbacks callbacks_;
  std::vector<std::string> files_;
  size_t next_ = 0;
  size_t inFlight_ = 0;
  uint64_t totalBytes_ = 0;
  uint64_t downloadedBytes_ = 0;  // finished files plus the running ones' bytes so far
  std::map<std::string, uint64_t> running_;  // bytes so far of each file being fetched
  std::string firstError_;                   // stops new fetches; reported once the running ones end
  double bytesPerSecond_ = 0;
  double startTime_ = 0;
};

}  // namespace engine
