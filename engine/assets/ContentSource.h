#pragma once
// Where content comes from: a folder (the build's copy of content/) or a remote host. The asset system asks
// a source for the catalogue text and for single files; the source writes a file where it is told and
// reports on the main thread. Checking hashes and moving files into the cache is the asset system's job.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/IoWorker.h"

namespace engine {

class ContentSource {
 public:
  using CatalogDone = std::function<void(std::string text, std::string error)>;
  using Progress = std::function<void(uint64_t received)>;  // bytes of this file so far
  using FileDone = std::function<void(std::string error)>;   // empty error: `target` holds the whole file

  virtual ~ContentSource() = default;
  virtual std::string location() const = 0;  // for messages: the folder or the catalogue's address
  virtual void FetchCatalog(CatalogDone done) = 0;
  // Writes `path` (relative to the catalogue's folder, already checked safe) to `target`.
  virtual void FetchFile(const std::string& path, const std::filesystem::path& target, uint64_t expectedSize,
                         Progress progress, FileDone done) = 0;
};

// Content in a local folder holding catalog.json; files are copied on the IO worker.
class FolderContentSource final : public ContentSource {
 public:
  FolderContentSource(std::filesystem::path folder, IoWorker& worker);
  std::string location() const override { return folder_.string(); }
  void FetchCatalog(CatalogDone done) override;
  void FetchFile(const std::string& path, const std::filesystem::path& target, uint64_t expectedSize,
                 Progress progress, FileDone done) override;

  // Copies `from` to `to` in pieces, reporting bytes; an error (e.g. a full disk) removes `to`.
  static std::string CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                              const std::function<void(uint64_t)>& progress);

 private:
  std::filesystem::path folder_;
  IoWorker& worker_;
};

}  // namespace engine
