/*
 * Keeps fetched content files on disk and remembers which ones were already hashed. A fetch writes
 * to IncomingPath, Verify checks the result, and Commit renames it into place and records it in
 * `index_`; Has later answers from that record while size and time are unchanged. Verify and
 * RemoveIncoming use no member state. The other methods share `index_` without a lock, so callers
 * must not run them at the same time.
 */
#include "engine/assets/ContentCache.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Sha256.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The raw tick count is only compared for equality with one stored earlier, so its unit and epoch
// do not matter.
int64_t MTime(const fs::path& p, std::error_code& ec) {
  return static_cast<int64_t>(fs::last_write_time(p, ec).time_since_epoch().count());
}
}  // namespace

ContentCache::ContentCache(fs::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  // Removal has to come before creation, or the fresh folder would be deleted too. Errors are
  // ignored here.
  fs::remove_all(dir_ / "incoming", ec);
  fs::create_directories(dir_ / "incoming", ec);
  fs::create_directories(dir_ / "files", ec);
  LoadIndex();
}

fs::path ContentCache::FilePath(const std::string& path) const { return dir_ / "files" / path; }

// The name is derived from the path, so the same path gives the same incoming file each time, and
// no subfolders are needed for nested paths.
fs::path ContentCache::IncomingPath(const std::string& path) const {
  // Flat names: a partial file never sits where a checked one is looked for.
  return dir_ / "incoming" / (Sha256Hex(path).substr(0, 32) + ".part");
}

bool ContentCache::Has(const std::string& path, const ContentFile& expected) {
  fs::path file = FilePath(path);
  std::error_code ec;
  uint64_t size = fs::file_size(file, ec);
  if (ec) {
    index_.erase(path);
    return false;
  }
  int64_t mtime = MTime(file, ec);
  auto it = index_.find(path);
  // An unchanged file is judged by its record without reading it. If the catalogue now expects
  // another hash, the old file stays in place until Commit renames the new one over it.
  if (it != index_.end() && it->second.size == size && it->second.mtime == mtime)
    return it->second.sha256 == expected.sha256 && size == expected.size;
  // Not recorded, or changed since: hash it once.
  std::string hex, error;
  uint64_t hashed = 0;
  // The size is compared first, so a file of the wrong length is rejected without being hashed.
  bool ok = size == expected.size && Sha256File(file, hex, hashed, error) && hex == expected.sha256;
  if (!ok) {
    fs::remove(file, ec);
    index_.erase(path);
    SaveIndex();
    return false;
  }
  index_[path] = {size, mtime, hex};
  SaveIndex();
  return true;
}

std::string ContentCache::Verify(const fs::path& incoming, const std::string& path, const ContentFile& expected) {
  std::string hex, error;
  uint64_t size = 0;
  std::error_code ec;
  if (!Sha256File(incoming, hex, size, error)) {
    fs::remove(incoming, ec);
    return error;
  }
  if (size != expected.size || hex != expected.sha256) {
    fs::remove(incoming, ec);
    return size != expected.size
               ? "\"" + path + "\" arrived with " + std::to_string(size) + " bytes, " +
                     std::to_string(expected.size) + " expected; removed"
               : "\"" + path + "\" does not match its SHA-256; removed";
  }
  return {};
}

// Stores the expected size and hash without reading the file again, so call it only after Verify
// returned an empty string for the same file.
std::string ContentCache::Commit(const fs::path& incoming, const std::string& path, const ContentFile& expected) {
  fs::path target = FilePath(path);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  fs::rename(incoming, target, ec);
  if (ec) {
    // A separate code keeps the rename's failure in `ec` for the message below.
    std::error_code ignored;
    fs::remove(incoming, ignored);
    return "cannot store \"" + path + "\" in the content cache: " + ec.message();
  }
  // The time is read from the file in its final place, because Has compares it with that same
  // file.
  index_[path] = {expected.size, MTime(target, ec), expected.sha256};
  SaveIndex();
  return {};
}

void ContentCache::RemoveIncoming(const fs::path& incoming) {
  std::error_code ec;
  fs::remove(incoming, ec);
  // For "ab.part" the prefix is "ab.part.part-", so parts of other fetches in this shared folder
  // are left alone.
  const std::string prefix = incoming.filename().string() + ".part-";
  for (fs::directory_iterator it(incoming.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
}

// Files and index go together, and the empty folder is made again so the cache stays usable.
// Fetches in the incoming folder are not touched.
bool ContentCache::Clear() {
  std::error_code ec1, ec2, ec3;
  fs::remove_all(dir_ / "files", ec1);
  fs::remove(dir_ / "index.json", ec2);
  index_.clear();
  fs::create_directories(dir_ / "files", ec3);
  return !ec1 && !ec2;
}

void ContentCache::LoadIndex() {
  std::ifstream in(dir_ / "index.json", std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object()) return;  // a damaged index only costs a re-hash
  for (const auto& [path, r] : j.items()) {
    // A malformed record is skipped on its own; Has then hashes that file again.
    if (!r.is_object() || !r.contains("size") || !r.contains("mtime") || !r.contains("sha256")) continue;
    // Types are checked first because get would throw on a wrong one. A time may be negative, so
    // any integer is accepted for it.
    if (!r["size"].is_number_unsigned() || !r["mtime"].is_number_integer() || !r["sha256"].is_string()) continue;
    index_[path] = {r["size"].get<uint64_t>(), r["mtime"].get<int64_t>(), r["sha256"].get<std::string>()};
  }
}

// Rewrites the whole index on each change, through a temporary file, so a failed write leaves the
// previous index in place.
void ContentCache::SaveIndex() {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [path, r] : index_) j[path] = {{"size", r.size}, {"mtime", r.mtime}, {"sha256", r.sha256}};
  fs::path temp = dir_ / "index.json.tmp";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump();
    out.close();
    if (!out) {
      fs::remove(temp, ec);  // a full disk loses only the index, never a file
      return;
    }
  }
  fs::rename(temp, dir_ / "index.json", ec);
  if (ec) fs::remove(temp, ec);
}

}  // namespace engine
