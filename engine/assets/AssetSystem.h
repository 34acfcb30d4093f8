#pragma once
// The asset system: a content catalogue (from a folder or a remote host), download sizes and downloads by
// label into a cache in the data folder, typed loads by address and instances of templates by address.
// An address is looked up only in the catalogue, never joined into a path, so no address reaches outside
// the content. Every operation completes on the main thread; a failure is an error on the operation,
// logged once, and the game goes on.
//
// Sections: set-up, catalogue, labels and downloads, loads, instances

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetOperations.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ContentCache.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/IoWorker.h"
#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Math.h"

namespace engine {

struct AssetSystemOptions {
  std::filesystem::path cacheDir;    // the content cache, inside the player's data folder
  IoMode io = IoMode::Threaded;      // Inline in tests and headless runs for a repeatable frame order
  std::function<double()> clock;     // seconds, for download speed; the runtime's clock when empty
  HttpClient* http = nullptr;       // fetches remote catalogues (http:// or https://); without it they fail
  int parallelFetches = 4;          // files of one download fetched at once (transfer overlaps hashing)
};

class AssetSystem {
 public:
  // ---- set-up
  AssetSystem(AssetSystemOptions options, MainThreadQueue& mainThread);
  ~AssetSystem();  // operations still running never complete
  AssetSystem(const AssetSystem&) = delete;
  AssetSystem& operator=(const AssetSystem&) = delete;
  static AssetSystem* current();  // the latest one alive

  // ---- catalogue
  // Loads catalog.json from a folder (or the file itself) or a remote address; the catalogue in use is
  // replaced only when the new one loaded and parsed.
  std::shared_ptr<ReleasableOperation> LoadCatalog(const std::string& location);
  std::shared_ptr<ReleasableOperation> LoadCatalog(std::shared_ptr<ContentSource> source);
  void DropCatalogs();  // forget the catalogue (loads fail until another is loaded)
  bool hasCatalog() const { return catalog_.has_value(); }
  const ContentCatalog* catalog() const { return catalog_ ? &*catalog_ : nullptr; }

  // ---- labels and downloads
  // The addresses a label groups; false when there is no catalogue or no such label.
  bool Locations(const std::string& label, std::vector<std::string>& addresses) const;
  // Bytes of the labels' distinct files not yet in the cache with the right hash; -1 with `error` set when
  // a label is unknown or there is no catalogue.
  int64_t DownloadSize(const std::vector<std::string>& labels, std::string* error = nullptr);
  std::shared_ptr<DownloadSizeOperation> GetDownloadSizeAsync(std::vector<std::string> labels);
  // Fetches the labels' missing files, a few at once; fails at the first bad file and starts no more
  // (files already checked stay, so a later download resumes with what is still missing).
  std::shared_ptr<DownloadOperation> Download(std::vector<std::string> labels, DownloadCallbacks callbacks = {});
  bool ClearCache();  // every cached file; false when something could not be removed
  ContentCache& cache() { return cache_; }

  // ---- loads
  // Loads the file behind an address (fetching it into the cache first when missing) as T: TextAsset,
  // JsonAsset, BytesAsset, AudioClipAsset, SpriteAsset. A failure is logged as an error unless the caller
  // reports it itself (`logFailure` false), so that a failure makes one line.
  template <class T>
  std::shared_ptr<AssetLoadOperation<T>> LoadAsync(const std::string& address, bool logFailure = true);
  void Release(const std::shared_ptr<ReleasableOperation>& handle);  // drops the handle's result
  size_t liveHandles() const { return liveHandles_; }  // loads succeeded and not released

  // ---- instances
  // An instance of the template `address` (its content file loaded first when it has one), under
  // `parent` at a world position and rotation; handed over active.
  std::shared_ptr<InstantiateOperation> InstantiateAsync(const std::string& address, Transform* parent = nullptr,
                                                         std::optional<Vector3> position = std::nullopt,
                                                         Quaternion rotation = Quaternion::identity());
  // Destroys an instance this system made and forgets it; false (nothing done) for any other object.
  bool ReleaseInstance(GameObject* instance);

 private:
  using FileReady = std::function<void(const AssetFile& file, const std::string& error)>;
  void LoadFile(const std::string& address, FileReady ready);
  void Fetch(const std::string& path, const ContentFile& expected, ContentSource::Progress progress,
             std::function<void(const std::string& error)> done);
  void FinishFetch(const std::string& path, const std::string& error);
  void DownloadNext(const std::shared_ptr<DownloadOperation>& op);
  void ReportDownload(DownloadOperation& op);
  void Fail(AsyncOperation& op, const std::string& error, bool log = true);
  double Now() const;

  AssetSystemOptions options_;
  IoWorker worker_;
  ContentCache cache_;
  std::optional<ContentCatalog> catalog_;
  std::shared_ptr<ContentSource> source_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  struct Fetching {
    std::vector<ContentSource::Progress> progress;
    std::vector<std::function<void(const std::string&)>> done;
  };
  std::map<std::string, Fetching> fetching_;  // by path: one fetch per file however many ask
  std::set<uint64_t> instances_;               // object ids (index << 32 | generation) made here
  size_t liveHandles_ = 0;
  AssetSystem* previous_ = nullptr;
  static AssetSystem* current_;
};

// ---- template bodies

template <class T>
std::shared_ptr<AssetLoadOperation<T>> AssetSystem::LoadAsync(const std::string& address, bool logFailure) {
  auto op = std::make_shared<AssetLoadOperation<T>>(address);
  LoadFile(address, [this, op, logFailure](const AssetFile& file, const std::string& error) {
    if (!error.empty()) return Fail(*op, "Failed to load \"" + op->address() + "\": " + error, logFailure);
    auto asset = std::make_shared<T>();
    std::string why;
    if (!T::FromFile(file, *asset, why))
      return Fail(*op, "Failed to load \"" + op->address() + "\": " + why, logFailure);
    op->result_ = std::move(asset);
    op->holdsResult_ = true;
    ++liveHandles_;
    op->Complete();
  });
  return op;
}

}  // namespace engine
