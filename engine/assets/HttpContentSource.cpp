/*
 * Turns catalogue and file requests into HTTP client calls and reduces each finished request to an
 * error string, empty on success. File addresses are the catalogue's folder, cut out once in the
 * constructor, plus the escaped path.
 */
#include "engine/assets/HttpContentSource.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
// Meant for failed requests only. The transport error is tested first because a status says
// something only once a reply arrived.
std::string Why(const HttpRequest& r) {
  if (r.response().transportFailed()) return r.response().transportError;
  return "HTTP " + std::to_string(r.response().status);
}
}  // namespace

std::string UrlEncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up shift to a table index of 0 to 15 rather than a negative
  // one. A space (0x20) becomes "%20".
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

HttpContentSource::HttpContentSource(std::string catalogAddress, HttpClient& http)
    : catalogAddress_(std::move(catalogAddress)), http_(http) {
  // "a/b/catalog.json" gives "a/b/". With no '/' at all, npos + 1 wraps to 0 and the folder is
  // empty.
  folderAddress_ = catalogAddress_.substr(0, catalogAddress_.rfind('/') + 1);
}

void HttpContentSource::FetchCatalog(CatalogDone done) {
  http_.Get(catalogAddress_, {}, [done = std::move(done)](const HttpRequest& r) {
    if (!r.response().ok()) return done({}, Why(r));
    done(r.response().body, {});
  });
}

void HttpContentSource::FetchFile(const std::string& path, const std::filesystem::path& target,
                                  uint64_t expectedSize, Progress progress, FileDone done) {
  HttpDownloadCallbacks callbacks;
  // The callback stays unset without a progress function, since calling an empty std::function
  // throws.
  if (progress)
    callbacks.onProgress = [progress](uint64_t received, std::optional<uint64_t>) { progress(received); };
  HttpOptions options;
  options.timeout = fileTimeout;
  // The catalogue lists every file's size: a server sending more is wrong, and is stopped there.
  options.maxBodyBytes = std::max<uint64_t>(expectedSize, 1);
  http_.Download(folderAddress_ + UrlEncodePath(path), target, std::move(callbacks), options,
                 [done = std::move(done)](const HttpRequest& r) { done(r.succeeded() ? std::string() : Why(r)); });
}

}  // namespace engine
