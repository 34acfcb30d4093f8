#pragma once
// Content on a remote host: the catalogue at its address, each file at the catalogue's folder plus the
// file's path, fetched with the game's HTTP client straight into the file the asset system names.

#include <chrono>
#include <string>

#include "engine/assets/ContentSource.h"
#include "engine/base/HttpClient.h"

namespace engine {

class HttpContentSource final : public ContentSource {
 public:
  // `catalogAddress` ends in "/catalog.json" (see RemoteCatalogAddress).
  HttpContentSource(std::string catalogAddress, HttpClient& http);
  std::string location() const override { return catalogAddress_; }
  void FetchCatalog(CatalogDone done) override;
  void FetchFile(const std::string& path, const std::filesystem::path& target, uint64_t expectedSize,
                 Progress progress, FileDone done) override;

  std::chrono::milliseconds fileTimeout{30 * 60 * 1000};  // a whole file; large bundles on slow links

 private:
  std::string catalogAddress_;
  std::string folderAddress_;  // the catalogue's address up to and including its last '/'
  HttpClient& http_;
};

std::string UrlEncodePath(std::string_view path);  // each segment escaped, '/' kept

}  // namespace engine
