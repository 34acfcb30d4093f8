/*
 * Answers content requests from a catalogue snapshot held in memory and from the files on disk
 * that it lists. Serve strips the query and prefix, lets FilePart drop the platform and version,
 * decodes what is left and looks it up in the snapshot from Impl::Current. Current checks the
 * catalogue file's time and size on each call and parses it again only when they differ. The mutex
 * guards just the snapshot pointer and its renewal; file bodies are read outside it.
 */
#include "backend/content/ContentHost.h"

#include "engine/base/ContentPath.h"

#include <fstream>
#include <set>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/ApiError.h"
#include "backend/http/FormFields.h"
#include "engine/base/Log.h"

namespace backend {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kCatalogName = "catalog.json";

ApiError NotFound() { return ApiError(ErrorCode::RouteNotFound, "no such content file"); }

// The part of the address after the platform folder and version: "catalog.json" or a catalogue path.
std::optional<std::string_view> FilePart(std::string_view rest) {
  // Cuts the segment before the next slash off `rest`; none when no slash is left, since the last
  // piece must remain as the file.
  auto take = [&rest]() -> std::optional<std::string_view> {
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view segment = rest.substr(0, slash);
    rest.remove_prefix(slash + 1);
    return segment;
  };
  auto first = take();
  if (!first) return std::nullopt;
  // "Android/1.2/catalog.json" and "/1.2/catalog.json" both take a second segment here, while
  // "1.2/maps/a.json" already has its version and leaves "maps/a.json". The version must be
  // present but is compared with nothing.
  if (first->empty() || *first == "Android" || *first == "iOS") {
    first = take();  // that was the platform folder; the version follows
    if (!first) return std::nullopt;
  }
  if (first->empty() || rest.empty()) return std::nullopt;
  return rest;
}

std::string ContentTypeOf(std::string_view path) {
  // The comparison is case-sensitive, so a name ending in ".PNG" falls through to the general
  // binary type.
  auto ends = [&path](std::string_view s) { return path.size() >= s.size() && path.substr(path.size() - s.size()) == s; };
  if (ends(".json")) return "application/json";
  if (ends(".png")) return "image/png";
  if (ends(".txt") || ends(".csv")) return "text/plain; charset=utf-8";
  if (ends(".wav")) return "audio/wav";
  if (ends(".ogg")) return "audio/ogg";
  if (ends(".ttf")) return "font/ttf";
  return "application/octet-stream";
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it correctly yields an
  // empty string instead of none.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}
}  // namespace

struct ContentHost::Impl {
  fs::path folder;
  std::mutex mutex;
  // The catalogue as last read, kept until catalog.json changes on disk.
  struct Catalog {
    fs::file_time_type stamp;
    uintmax_t bytes = 0;
    std::string text;
    std::set<std::string, std::less<>> files;  // the listed paths that may be served
  };
  // Replaced as a whole and never edited once published, so a request goes on using the snapshot
  // it took while another thread installs a newer one.
  std::shared_ptr<const Catalog> catalog;

  std::shared_ptr<const Catalog> Current() {
    fs::path file = folder / kCatalogName;
    std::error_code ec;
    // Time and size are taken before the text is read: if the file changes in between, the older
    // stamp is kept with the newer text and the next call reads again.
    auto stamp = fs::last_write_time(file, ec);
    uintmax_t bytes = ec ? 0 : fs::file_size(file, ec);
    // Held through the read and the parse, so requests arriving during a renewal wait for it.
    std::lock_guard lock(mutex);
    if (ec) {
      catalog.reset();
      return nullptr;
    }
    if (catalog && catalog->stamp == stamp && catalog->bytes == bytes) return catalog;
    auto next = std::make_shared<Catalog>();
    next->stamp = stamp;
    next->bytes = bytes;
    auto text = ReadFile(file);
    // The held snapshot stays but its stamp no longer matches, so the next call tries the read
    // again.
    if (!text) return nullptr;
    next->text = std::move(*text);
    // With exceptions off, broken JSON comes back as a discarded value, which the object test
    // below refuses.
    auto json = nlohmann::json::parse(next->text, nullptr, false);
    if (!json.is_object() || !json.contains("files") || !json["files"].is_object()) {
      engine::Log::Error("content: " + file.string() + " is not a content catalogue");
      catalog.reset();
      return nullptr;
    }
    for (const auto& [path, entry] : json["files"].items()) {
      // One bad entry is skipped without refusing the rest. The catalogue's own name is skipped
      // because Serve answers it from memory.
      if (!engine::IsSafeContentPath(path) || path == kCatalogName || !entry.is_object()) {
        engine::Log::Warning("content: the catalogue entry \"" + path + "\" is not served");
        continue;
      }
      next->files.insert(path);
    }
    catalog = std::move(next);
    return catalog;
  }
};

ContentHost::ContentHost(fs::path folder) : impl_(std::make_unique<Impl>()) { impl_->folder = std::move(folder); }
ContentHost::~ContentHost() = default;

HttpResponse ContentHost::Serve(const HttpRequest& request) {
  bool head = request.method == "HEAD";
  if (!head && request.method != "GET") throw ApiError(ErrorCode::MethodNotAllowed, "content takes GET or HEAD");
  if (impl_->folder.empty()) throw ApiError(ErrorCode::RouteNotFound, "no content is hosted here");
  std::string_view path = request.target.substr(0, request.target.find('?'));
  std::string_view prefix = kPrefix;
  if (!path.starts_with(prefix)) throw NotFound();
  auto part = FilePart(path.substr(prefix.size()));
  if (!part) throw NotFound();
  // Decoded only after the split, so an escaped slash cannot shift the platform or version
  // segment; "a%20b.png" is looked up as "a b.png".
  auto file = PercentDecode(*part);
  if (!file) throw NotFound();

  auto catalog = impl_->Current();
  if (!catalog) throw NotFound();
  HttpResponse out;
  out.contentType = ContentTypeOf(*file);
  if (*file == kCatalogName) {
    if (head)
      out.contentLength = catalog->text.size();
    else
      out.body = catalog->text;
    return out;
  }
  // `it` points into the snapshot that the local `catalog` keeps alive, so a renewal meanwhile
  // cannot invalidate it.
  auto it = catalog->files.find(*file);
  if (it == catalog->files.end()) throw NotFound();
  // The path is the catalogue's own text, checked when the catalogue was read.
  fs::path onDisk = impl_->folder / fs::path(*it);
  std::error_code ec;
  // A listed file that is missing, or is a folder, answers as not found; a failure after this
  // point is reported as a server error.
  if (!fs::is_regular_file(onDisk, ec)) throw NotFound();
  if (head) {
    auto bytes = fs::file_size(onDisk, ec);
    if (ec) throw ApiError(ErrorCode::InternalError, "the content file could not be read");
    out.contentLength = bytes;
    return out;
  }
  auto body = ReadFile(onDisk);
  if (!body) throw ApiError(ErrorCode::InternalError, "the content file could not be read");
  out.body = std::move(*body);
  return out;
}

}  // namespace backend
