/*
 * Walks a content folder, pairs its files with the manifest's entries and builds a catalogue of
 * hashes, addresses and labels. ReadManifest keeps the entries in manifest order, because the
 * search for a file's entry stops at the first match. WriteContentFolder builds the catalogue
 * before it copies anything, so a bad manifest leaves the output folder untouched, and it writes
 * the catalogue only after the copies it describes.
 */
#include "engine/assets/CatalogBuilder.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Sha256.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Consumes both views from the front and recurses at a wildcard, trying each length the wildcard
// could cover. The match must use up the whole path, so a pattern that ends early fails.
bool MatchFrom(std::string_view p, std::string_view s) {
  while (!p.empty()) {
    // This test must come before the one for a single '*', which would otherwise take the first
    // star and stop at a '/'.
    if (p.substr(0, 2) == "**") {
      p.remove_prefix(2);
      if (!p.empty() && p.front() == '/') {
        // "**/" also matches no folder at all.
        if (MatchFrom(p.substr(1), s)) return true;
      }
      // The loop includes s.size(), so a trailing "**" can cover everything that is left.
      for (size_t i = 0; i <= s.size(); ++i)
        if (MatchFrom(p, s.substr(i))) return true;
      return false;
    }
    if (p.front() == '*') {
      p.remove_prefix(1);
      for (size_t i = 0; i <= s.size(); ++i) {
        if (MatchFrom(p, s.substr(i))) return true;
        if (i < s.size() && s[i] == '/') break;
      }
      return false;
    }
    // '?' stands for exactly one character other than '/'.
    if (s.empty() || (p.front() != '?' && p.front() != s.front()) || (p.front() == '?' && s.front() == '/'))
      return false;
    p.remove_prefix(1);
    s.remove_prefix(1);
  }
  return s.empty();
}

// Replaces the tokens in one pass from left to right. Inserted text is not scanned again, and an
// unknown token such as "{x}" is copied as it stands. "Assets/Sound/{name}" with
// "sound/sfx/hit.wav" gives "Assets/Sound/hit.wav".
std::string Expand(const std::string& pattern, const std::string& path) {
  std::string name = fs::path(path).filename().string();
  std::string stem = fs::path(path).stem().string();
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    auto take = [&](std::string_view token, const std::string& value) {
      if (pattern.compare(i, token.size(), token) != 0) return false;
      out += value;
      i += token.size();
      return true;
    };
    // `take` advances `i` itself when it succeeds, so the loop must continue without copying a
    // character.
    if (take("{path}", path) || take("{name}", name) || take("{stem}", stem)) continue;
    out += pattern[i++];
  }
  return out;
}

// One manifest entry. An empty `file` marks a pattern entry; when the manifest gives both, `file`
// is kept and the pattern is ignored.
struct Entry {
  std::string file;
  std::string pattern;
  std::string address;
  std::vector<std::string> labels;
};

// On failure `version` and `entries` may already be partly filled, so the caller passes locals and
// drops them.
bool ReadManifest(const fs::path& file, std::string& version, std::vector<Entry>& entries, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  auto bad = [&](const std::string& why) {
    error = file.string() + ": " + why;
    return false;
  };
  if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
  if (!j.contains("version") || !j["version"].is_string()) return bad("\"version\" must be a string");
  version = j["version"].get<std::string>();
  if (!j.contains("entries") || !j["entries"].is_array()) return bad("\"entries\" must be a list");
  for (const auto& e : j["entries"]) {
    Entry entry;
    if (!e.is_object() || !e.contains("address") || !e["address"].is_string())
      return bad("every entry needs an \"address\"");
    entry.address = e["address"].get<std::string>();
    if (e.contains("file") && e["file"].is_string()) entry.file = e["file"].get<std::string>();
    else if (e.contains("pattern") && e["pattern"].is_string()) entry.pattern = e["pattern"].get<std::string>();
    else return bad("entry \"" + entry.address + "\" needs a \"file\" or a \"pattern\"");
    if (e.contains("labels")) {
      if (!e["labels"].is_array()) return bad("\"labels\" of \"" + entry.address + "\" must be a list");
      for (const auto& l : e["labels"]) {
        if (!l.is_string()) return bad("labels are strings");
        entry.labels.push_back(l.get<std::string>());
      }
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

// Every regular file below `dir` as a sorted list of '/'-separated relative paths.
std::vector<std::string> ListFiles(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).generic_string());
  // Directory iteration has no fixed order; sorting makes the build repeatable, including which of
  // two clashing files an error names first.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

bool ContentPatternMatches(std::string_view pattern, std::string_view path) { return MatchFrom(pattern, path); }

// Works on the local `c` and moves it to `out` only at the end, so a failed build leaves `out`
// empty.
bool BuildContentCatalog(const fs::path& contentDir, ContentCatalog& out, std::string& error) {
  out = {};
  ContentCatalog c;
  std::vector<Entry> entries;
  if (!ReadManifest(contentDir / kContentManifestName, c.version, entries, error)) return false;
  std::error_code ec;
  if (!fs::is_directory(contentDir, ec)) {
    error = contentDir.string() + " is not a folder";
    return false;
  }
  // A declared label exists even before any file carries it: its download size is then zero.
  for (const auto& e : entries)
    for (const auto& label : e.labels) c.labels[label];
  for (const std::string& path : ListFiles(contentDir)) {
    // Skipped even when a pattern such as "**" matches them; the catalogue could not hold its own
    // hash.
    if (path == kContentManifestName || path == kCatalogFileName) continue;
    const Entry* match = nullptr;
    for (const auto& e : entries)
      if (e.file.empty() ? ContentPatternMatches(e.pattern, path) : e.file == path) {
        match = &e;
        break;
      }
    if (!match) continue;
    // Tested only after a match, so an odd name on a file that is not catalogued does not stop the
    // build.
    if (!IsSafeContentPath(path)) {
      error = "content file \"" + path + "\" has a name the catalogue cannot hold";
      return false;
    }
    // Tokens are expanded for pattern entries only; a "file" entry's address is used literally.
    std::string address = match->file.empty() ? Expand(match->address, path) : match->address;
    // "Assets/Sound/{name}" gives "a/hit.wav" and "b/hit.wav" the same address, and the second one
    // stops the build here.
    if (c.addresses.count(address)) {
      error = "files \"" + c.addresses[address] + "\" and \"" + path + "\" both get the address \"" + address + "\"";
      return false;
    }
    ContentFile file;
    if (!Sha256File(contentDir / path, file.sha256, file.size, error)) return false;
    c.files[path] = file;
    c.addresses[address] = path;
    for (const auto& label : match->labels) c.labels[label].push_back(address);
  }
  // Addresses were added in path order, which need not be address order.
  for (auto& [label, list] : c.labels) std::sort(list.begin(), list.end());
  out = std::move(c);
  return true;
}

bool WriteContentFolder(const fs::path& contentDir, const fs::path& outDir, std::string& error) {
  ContentCatalog catalog;
  if (!BuildContentCatalog(contentDir, catalog, error)) return false;
  std::error_code ec;
  for (const std::string& path : ListFiles(contentDir)) {
    // A catalog.json in the source folder is not copied, since a new one is generated below.
    if (path == kCatalogFileName) continue;
    fs::path from = contentDir / path, to = outDir / path;
    fs::create_directories(to.parent_path(), ec);
    // A finished copy normally carries a later time than its source, so the test is "not older"
    // rather than "equal".
    bool same = fs::exists(to, ec) && fs::file_size(to, ec) == fs::file_size(from, ec) &&
                fs::last_write_time(to, ec) >= fs::last_write_time(from, ec);
    if (same) continue;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) {
      error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
      return false;
    }
  }
  // The temporary file sits in the same folder as the target, so the rename stays within one file
  // system.
  fs::path target = outDir / kCatalogFileName, temp = outDir / (std::string(kCatalogFileName) + ".tmp");
  {
    std::ofstream o(temp, std::ios::binary | std::ios::trunc);
    o << catalog.ToJson();
    // Closing flushes the buffer, so the test below also sees a write that fails only at that
    // point.
    o.close();
    if (!o) {
      fs::remove(temp, ec);
      error = "cannot write " + temp.string();
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    error = "cannot write " + target.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
