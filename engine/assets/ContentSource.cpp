/*
 * Serves the catalogue and content files from a local folder. Each fetch gives the IoWorker two
 * callables, one that does the file work and returns an error text, and one that receives that
 * text, empty on success. The callables hold copies of the paths, so they do not depend on the
 * caller's arguments staying alive.
 */
#include "engine/assets/ContentSource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/CatalogBuilder.h"

namespace engine {

namespace fs = std::filesystem;

FolderContentSource::FolderContentSource(fs::path folder, IoWorker& worker)
    : folder_(std::move(folder)), worker_(worker) {}

void FolderContentSource::FetchCatalog(CatalogDone done) {
  // Shared by both callables: the first fills the string and the second moves it out to `done`.
  auto text = std::make_shared<std::string>();
  fs::path file = folder_ / kCatalogFileName;
  worker_.Run(
      [file, text]() -> std::string {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) return "cannot open " + file.string() + ": " + std::strerror(errno);
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
        // The error state has to be read before fclose, which ends the life of `f`.
        bool failed = std::ferror(f);
        std::fclose(f);
        return failed ? "cannot read " + file.string() : std::string();
      },
      [text, done = std::move(done)](std::string error) { done(error.empty() ? std::move(*text) : "", error); });
}

// Copies in blocks of 1 MiB and removes the target if any step after opening it fails. The
// target's folder must exist already, as fopen does not create it.
std::string FolderContentSource::CopyFile(const fs::path& from, const fs::path& to,
                                          const std::function<void(uint64_t)>& progress) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return "cannot open " + from.string() + ": " + std::strerror(errno);
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    std::string error = "cannot write " + to.string() + ": " + std::strerror(errno);
    std::fclose(in);
    return error;
  }
  std::vector<char> buffer(1 << 20);
  uint64_t copied = 0;
  std::string error;
  for (;;) {
    size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (n > 0 && std::fwrite(buffer.data(), 1, n, out) != n) {
      error = "cannot write " + to.string() + ": " + std::strerror(errno);
      break;
    }
    copied += n;
    if (n > 0 && progress) progress(copied);
    // A short block means the end or a read error. A file of 2.5 MiB reports 1, 2 and 2.5 MiB; one
    // of exactly 2 MiB needs a third read of zero bytes, which reports nothing.
    if (n < buffer.size()) {
      if (std::ferror(in)) error = "cannot read " + from.string();
      break;
    }
  }
  std::fclose(in);
  // fclose writes out buffered data, so a full disk may show only here. An earlier error is kept,
  // as it came first.
  if (std::fclose(out) != 0 && error.empty()) error = "cannot write " + to.string() + ": " + std::strerror(errno);
  if (!error.empty()) {
    std::error_code ec;
    fs::remove(to, ec);
  }
  return error;
}

// The expected size is not used here; ContentCache::Verify is what compares it.
void FolderContentSource::FetchFile(const std::string& path, const fs::path& target, uint64_t /*expectedSize*/,
                                    Progress progress, FileDone done) {
  fs::path from = folder_ / path;
  // Capturing the worker's address instead of `this` keeps the task independent of this object,
  // but the worker must outlive it.
  IoWorker* worker = &worker_;
  worker_.Run(
      [from, target, progress, worker]() {
        // Progress goes through Post rather than being called inside the copy loop, with `copied`
        // taken by value because the loop goes on.
        return CopyFile(from, target, [&](uint64_t copied) {
          if (progress) worker->Post([progress, copied] { progress(copied); });
        });
      },
      std::move(done));
}

}  // namespace engine
