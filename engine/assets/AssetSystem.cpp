/*
 * Turns addresses and labels into cached files, and those into loaded assets or template
 * instances. Loads and downloads meet in Fetch, which keeps one transfer per path; a file is
 * verified and committed to the cache before those waiting for it hear of success. The catalogue
 * and its source are replaced together, and work already under way carries its own copies of what
 * it needs from them. Callbacks can run before the call that registered them returns, so state is
 * updated before control is handed on.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/assets/CatalogBuilder.h"
#include "engine/assets/HttpContentSource.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

AssetSystem* AssetSystem::current_ = nullptr;

namespace {
// Packs an object id into one ordered key: index 5, generation 2 gives 0x0000000500000002. Ids
// that share an index but differ in generation stay distinct.
uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

bool IsRemote(const std::string& location) {
  return location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0;
}

std::string JoinLabels(const std::vector<std::string>& labels) {
  std::string out;
  for (const auto& l : labels) out += (out.empty() ? "" : ", ") + l;
  return out;
}
}  // namespace

// ---- set-up

AssetSystem::AssetSystem(AssetSystemOptions options, MainThreadQueue& mainThread)
    : options_(std::move(options)), worker_(mainThread, options_.io), cache_(options_.cacheDir) {
  // Systems nest: the newest becomes current and remembers the one before, which its destructor
  // puts back.
  previous_ = current_;
  current_ = this;
}

AssetSystem::~AssetSystem() {
  if (current_ == this) current_ = previous_;
}

AssetSystem* AssetSystem::current() { return current_; }

// Without a clock or a runtime the time stays 0; ReportDownload's lower bound on elapsed time
// keeps the speed finite then.
double AssetSystem::Now() const {
  if (options_.clock) return options_.clock();
  Runtime* rt = Runtime::current();
  return rt ? rt->clock().Seconds() : 0.0;
}

void AssetSystem::Fail(AsyncOperation& op, const std::string& error, bool log) {
  if (log) Log::Error(error);
  op.Fail(error);
}

// ---- catalogue

std::shared_ptr<ReleasableOperation> AssetSystem::LoadCatalog(const std::string& location) {
  if (IsRemote(location)) {
    if (!options_.http) {
      auto op = std::make_shared<ReleasableOperation>();
      Fail(*op, "Content catalogue " + location + " cannot be loaded: no remote content client");
      return op;
    }
    return LoadCatalog(std::make_shared<HttpContentSource>(location, *options_.http));
  }
  fs::path folder = location;
  // A location naming the catalogue file itself is cut back to its folder, as the source works on
  // folders.
  if (folder.filename() == kCatalogFileName) folder = folder.parent_path();
  return LoadCatalog(std::make_shared<FolderContentSource>(folder, worker_));
}

std::shared_ptr<ReleasableOperation> AssetSystem::LoadCatalog(std::shared_ptr<ContentSource> source) {
  auto op = std::make_shared<ReleasableOperation>();
  // The callback may outlive this system. It holds only a weak reference to the flag, so once the
  // system is gone it returns before touching any member.
  std::weak_ptr<bool> alive = alive_;
  source->FetchCatalog([this, alive, op, source](std::string text, std::string error) {
    if (!alive.lock()) return;
    if (!error.empty()) return Fail(*op, "Content catalogue " + source->location() + " cannot be loaded: " + error);
    // Parsed into a local first, so a text that does not parse leaves the catalogue and source in
    // use untouched.
    ContentCatalog parsed;
    if (!ContentCatalog::Parse(text, parsed, error))
      return Fail(*op, "Content catalogue " + source->location() + " does not parse: " + error);
    catalog_ = std::move(parsed);
    source_ = source;
    op->Complete();
  });
  return op;
}

// Cached files stay, and transfers already started go on. A download with files still to start
// fails when it next looks one up.
void AssetSystem::DropCatalogs() {
  catalog_.reset();
  source_.reset();
}

// ---- labels and downloads

bool AssetSystem::Locations(const std::string& label, std::vector<std::string>& addresses) const {
  // Cleared first, so a false return leaves an empty list and not the caller's old content.
  addresses.clear();
  if (!catalog_) return false;
  auto it = catalog_->labels.find(label);
  if (it == catalog_->labels.end()) return false;
  addresses = it->second;
  return true;
}

int64_t AssetSystem::DownloadSize(const std::vector<std::string>& labels, std::string* error) {
  std::string why;
  std::vector<std::string> paths;
  if (!catalog_) why = "no content catalogue is loaded";
  else catalog_->FilesOfLabels(labels, paths, why);
  if (!why.empty()) {
    if (error) *error = why;
    return -1;
  }
  int64_t bytes = 0;
  for (const auto& path : paths) {
    const ContentFile& file = catalog_->files.at(path);
    // Only files the cache lacks count: with files of 100 and 50 bytes and the first one cached,
    // the result is 50.
    if (!cache_.Has(path, file)) bytes += static_cast<int64_t>(file.size);
  }
  return bytes;
}

std::shared_ptr<DownloadSizeOperation> AssetSystem::GetDownloadSizeAsync(std::vector<std::string> labels) {
  auto op = std::make_shared<DownloadSizeOperation>();
  std::string error;
  int64_t bytes = DownloadSize(labels, &error);
  // Only -1 signals an error; 0 is a valid answer meaning that everything is cached. Either way
  // the operation is finished before it is returned.
  if (bytes < 0) {
    Fail(*op, "Download size of " + JoinLabels(labels) + " unknown: " + error);
  } else {
    op->bytes_ = bytes;
    op->Complete();
  }
  return op;
}

std::shared_ptr<DownloadOperation> AssetSystem::Download(std::vector<std::string> labels,
                                                         DownloadCallbacks callbacks) {
  auto op = std::make_shared<DownloadOperation>(JoinLabels(labels));
  op->callbacks_ = std::move(callbacks);
  std::string error;
  std::vector<std::string> paths;
  if (!catalog_) error = "no content catalogue is loaded";
  else catalog_->FilesOfLabels(labels, paths, error);
  if (!error.empty()) {
    Fail(*op, "Content download of " + op->name() + " failed: " + error);
    return op;
  }
  for (const auto& path : paths) {
    const ContentFile& file = catalog_->files.at(path);
    // Cached files never enter the list, which is how a repeated download resumes. If all are
    // cached the list is empty and DownloadNext completes the operation at once.
    if (cache_.Has(path, file)) continue;
    op->files_.push_back(path);
    op->totalBytes_ += file.size;
  }
  op->startTime_ = Now();
  DownloadNext(op);
  return op;
}

// downloadedBytes_ grows only when a file finishes, so the running files are added in a local: 300
// finished plus 50 running reports 350. Elapsed time counts as at least 0.1 s, so 350 bytes after
// 0.02 s show as 3500 B/s and not 17500.
void AssetSystem::ReportDownload(DownloadOperation& op) {
  uint64_t downloaded = op.downloadedBytes_;
  for (const auto& [path, bytes] : op.running_) downloaded += bytes;
  op.bytesPerSecond_ = static_cast<double>(downloaded) / std::max(Now() - op.startTime_, 0.1);
  if (op.callbacks_.onProgress) op.callbacks_.onProgress(downloaded, op.totalBytes_);
  if (op.callbacks_.onSpeed) op.callbacks_.onSpeed(op.bytesPerSecond_);
}

// Fills the free fetch slots, then settles the operation if nothing is left running. Each finished
// file calls it again, which keeps the download moving.
void AssetSystem::DownloadNext(const std::shared_ptr<DownloadOperation>& op) {
  if (op->isDone()) return;
  // At least one slot, since a limit of zero would start nothing and the operation would never
  // end.
  const size_t limit = static_cast<size_t>(std::max(1, options_.parallelFetches));
  while (op->firstError_.empty() && op->next_ < op->files_.size() && op->inFlight_ < limit) {
    // The path is copied and next_ advanced before Fetch, because Fetch may report back, and so
    // re-enter this method, before it returns.
    const std::string path = op->files_[op->next_++];
    auto it = catalog_ ? catalog_->files.find(path) : decltype(catalog_->files.end()){};
    if (!catalog_ || it == catalog_->files.end()) {
      op->firstError_ = "the catalogue changed while downloading";
      break;
    }
    // A copy, because the catalogue may be replaced while the file is on its way.
    const ContentFile file = it->second;
    ++op->inFlight_;
    op->running_[path] = 0;
    Fetch(
        path, file,
        [this, op, path, file](uint64_t received) {
          if (!op->firstError_.empty()) return;
          // Capped at the catalogue's size, so 120 bytes received for a 100-byte file count as
          // 100.
          received = std::min(received, file.size);
          op->running_[path] = received;
          if (op->callbacks_.onFileProgress) op->callbacks_.onFileProgress(path, received, file.size);
          ReportDownload(*op);
        },
        [this, op, path, file](const std::string& error) {
          --op->inFlight_;
          // The file leaves running_ before its full size joins downloadedBytes_; otherwise the
          // next report would count it twice.
          op->running_.erase(path);
          if (!error.empty() && op->firstError_.empty()) op->firstError_ = error;
          if (error.empty()) {
            op->downloadedBytes_ += file.size;
            if (op->callbacks_.onFileProgress) op->callbacks_.onFileProgress(path, file.size, file.size);
            ReportDownload(*op);
          }
          DownloadNext(op);
        });
  }
  // Done only once nothing is in flight, so the cache is settled when a waiter looks at it.
  if (op->inFlight_ > 0 || op->isDone()) return;
  if (!op->firstError_.empty()) return Fail(*op, "Content download of " + op->name() + " failed: " + op->firstError_);
  if (op->next_ < op->files_.size()) return;
  op->downloadedBytes_ = op->totalBytes_;
  ReportDownload(*op);
  op->Complete();
}

bool AssetSystem::ClearCache() {
  bool ok = cache_.Clear();
  if (!ok) Log::Error("The content cache could not be cleared completely");
  return ok;
}

// The first caller for a path starts the transfer; later ones only add their callbacks to it and
// share its outcome.
void AssetSystem::Fetch(const std::string& path, const ContentFile& expected, ContentSource::Progress progress,
                        std::function<void(const std::string& error)> done) {
  auto [it, fresh] = fetching_.try_emplace(path);
  if (progress) it->second.progress.push_back(std::move(progress));
  it->second.done.push_back(std::move(done));
  if (!fresh) return;
  if (!source_) return FinishFetch(path, "no content source");
  fs::path incoming = cache_.IncomingPath(path);
  std::weak_ptr<bool> alive = alive_;
  source_->FetchFile(
      path, incoming, expected.size,
      [this, alive, path](uint64_t received) {
        if (!alive.lock()) return;
        auto f = fetching_.find(path);
        if (f == fetching_.end()) return;
        for (auto& p : f->second.progress) p(received);
      },
      [this, alive, path, incoming, expected, source = source_](std::string error) {
        if (!alive.lock()) return;
        if (!error.empty()) {
          ContentCache::RemoveIncoming(incoming);
          return FinishFetch(path, "\"" + path + "\" from " + source->location() + ": " + error);
        }
        // The received file is checked as a worker job and enters the cache only if that gives no
        // error; an error from Commit reaches the waiters in the same way.
        worker_.Run([incoming, path, expected] { return ContentCache::Verify(incoming, path, expected); },
                    [this, path, incoming, expected](std::string error) {
                      if (error.empty()) error = cache_.Commit(incoming, path, expected);
                      FinishFetch(path, error);
                    });
      });
}

void AssetSystem::FinishFetch(const std::string& path, const std::string& error) {
  auto it = fetching_.find(path);
  if (it == fetching_.end()) return;
  // The callbacks are moved out and the entry erased before they run. One of them may ask for the
  // same path again, and must start a new fetch instead of joining a finished one.
  auto done = std::move(it->second.done);
  fetching_.erase(it);
  for (auto& d : done) d(error);
}

// ---- loads

void AssetSystem::LoadFile(const std::string& address, FileReady ready) {
  if (!catalog_) return ready({}, "no content catalogue is loaded");
  const std::string* path = catalog_->PathOf(address);
  if (!path) return ready({}, "no address \"" + address + "\" in the content catalogue");
  AssetFile file{address, *path, cache_.FilePath(*path)};
  const ContentFile expected = catalog_->files.at(*path);
  // A cached file is reported before this method returns, so a load can hand back an operation
  // that is already done.
  if (cache_.Has(*path, expected)) return ready(file, {});
  Fetch(*path, expected, {}, [file, ready](const std::string& error) { ready(file, error); });
}

void AssetSystem::Release(const std::shared_ptr<ReleasableOperation>& handle) {
  if (!handle || handle->released_) return;
  handle->released_ = true;
  if (auto* inst = dynamic_cast<InstantiateOperation*>(handle.get())) {
    ReleaseInstance(inst->result());
    return;
  }
  // Only a load that succeeded was counted, so releasing a failed one leaves liveHandles_ alone.
  if (handle->holdsResult_) {
    handle->holdsResult_ = false;
    --liveHandles_;
  }
  handle->DropResult();
}

// ---- instances

std::shared_ptr<InstantiateOperation> AssetSystem::InstantiateAsync(const std::string& address, Transform* parent,
                                                                    std::optional<Vector3> position,
                                                                    Quaternion rotation) {
  auto op = std::make_shared<InstantiateOperation>(address);
  if (!TemplateRegistry::Contains(address)) {
    Fail(*op, "Failed to instantiate \"" + address + "\": no template of that name");
    return op;
  }
  Ref<Transform> parentRef(parent);
  // Tells "no parent was asked for" from "the parent went away while the data loaded"; the
  // reference is null in both cases.
  bool hadParent = parent != nullptr;
  auto build = [this, op, parentRef, hadParent, position, rotation]() {
    Transform* p = parentRef.get();
    if (hadParent && !p) return Fail(*op, "Failed to instantiate \"" + op->address() + "\": its parent is gone");
    GameObject* go = TemplateRegistry::Instantiate(op->address(), p, position, rotation);
    if (!go) return Fail(*op, "Failed to instantiate \"" + op->address() + "\"");
    instances_.insert(Key(go->id()));
    op->result_ = go;
    op->Complete();
  };
  const std::string* dataAddress = TemplateRegistry::DataAddressOf(address);
  // Templates that need no data, or whose data an earlier call stored, are built immediately.
  if (!dataAddress || TemplateRegistry::HasData(address)) {
    build();
    return op;
  }
  LoadFile(*dataAddress, [this, op, build](const AssetFile& file, const std::string& error) {
    std::string why = error;
    JsonAsset data;
    if (why.empty()) JsonAsset::FromFile(file, data, why);
    if (!why.empty()) return Fail(*op, "Failed to instantiate \"" + op->address() + "\": " + why);
    // Stored before build(), which instantiates from it; later instances then skip the load.
    TemplateRegistry::SetData(op->address(), std::move(data.json));
    build();
  });
  return op;
}

bool AssetSystem::ReleaseInstance(GameObject* instance) {
  // The erase is both test and removal: an object not made here, or already released, has no key
  // and is left alone.
  if (!instance || !instances_.erase(Key(instance->id()))) return false;
  GameObject::Destroy(instance);
  return true;
}

}  // namespace engine
