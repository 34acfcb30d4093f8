/*
 * Converts the content catalogue between JSON text and maps, and answers lookups on it. Parse
 * checks files, then addresses, then labels, as each section refers to the one before. Lookups
 * follow the same chain backwards, from label to address to path to file. ToJson writes the
 * structure that Parse requires.
 */
#include "engine/assets/ContentCatalog.h"

#include <set>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Upper-case digits are refused because hashes are compared elsewhere as plain strings, where "AB"
// and "ab" would differ.
bool IsHex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace


// Fills the local `c` and moves it to `out` only once everything has passed.
bool ContentCatalog::Parse(std::string_view text, ContentCatalog& out, std::string& error) {
  out = {};
  ContentCatalog c;
  auto fail = [&](std::string why) {
    error = std::move(why);
    return false;
  };
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  if (!j.is_object()) return fail("not a JSON object");
  if (!j.contains("version") || !j["version"].is_string()) return fail("\"version\" is missing or not a string");
  c.version = j["version"].get<std::string>();
  for (const char* key : {"files", "addresses", "labels"})
    if (!j.contains(key) || !j[key].is_object()) return fail(std::string("\"") + key + "\" is missing or not an object");

  for (const auto& [path, entry] : j["files"].items()) {
    // ContentCache joins these paths onto its own folder, so a path that climbs out must be
    // stopped here.
    if (!IsSafeContentPath(path)) return fail("file path \"" + path + "\" leaves the content folder");
    // The unsigned test refuses -1 and 1.5, which get would otherwise convert to some other
    // number.
    if (!entry.is_object() || !entry.contains("size") || !entry["size"].is_number_unsigned() ||
        !entry.contains("sha256") || !entry["sha256"].is_string() || !IsHex64(entry["sha256"].get<std::string>()))
      return fail("file \"" + path + "\" needs a size and a 64-digit lower-case sha256");
    c.files[path] = {entry["size"].get<uint64_t>(), entry["sha256"].get<std::string>()};
  }
  for (const auto& [address, path] : j["addresses"].items()) {
    if (!path.is_string()) return fail("address \"" + address + "\" does not name a file");
    if (!c.files.count(path.get<std::string>()))
      return fail("address \"" + address + "\" names a file the catalogue does not list");
    c.addresses[address] = path.get<std::string>();
  }
  for (const auto& [label, list] : j["labels"].items()) {
    if (!list.is_array()) return fail("label \"" + label + "\" is not a list");
    // Indexing creates the label even when its list is empty, so FilesOfLabels knows it and
    // returns no files for it.
    auto& addresses = c.labels[label];
    for (const auto& a : list) {
      if (!a.is_string() || !c.addresses.count(a.get<std::string>()))
        return fail("label \"" + label + "\" lists an unknown address");
      addresses.push_back(a.get<std::string>());
    }
  }
  out = std::move(c);
  return true;
}

std::string ContentCatalog::ToJson() const {
  nlohmann::json j;
  j["version"] = version;
  // Set explicitly so that an empty catalogue still writes "{}"; without it the key would be
  // absent and Parse would refuse the text.
  j["files"] = nlohmann::json::object();
  for (const auto& [path, f] : files) j["files"][path] = {{"sha256", f.sha256}, {"size", f.size}};
  j["addresses"] = nlohmann::json::object();
  for (const auto& [a, p] : addresses) j["addresses"][a] = p;
  j["labels"] = nlohmann::json::object();
  for (const auto& [l, list] : labels) j["labels"][l] = list;
  return j.dump(2) + "\n";
}

// The result points into the map, so it is valid only while that entry and the catalogue live.
const std::string* ContentCatalog::PathOf(std::string_view address) const {
  auto it = addresses.find(std::string(address));
  return it == addresses.end() ? nullptr : &it->second;
}

const ContentFile* ContentCatalog::FileOf(std::string_view address) const {
  const std::string* path = PathOf(address);
  if (!path) return nullptr;
  // Parse and the builder list each addressed file, but the maps are public, so a path without a
  // file still gives null.
  auto it = files.find(*path);
  return it == files.end() ? nullptr : &it->second;
}

bool ContentCatalog::FilesOfLabels(const std::vector<std::string>& wanted, std::vector<std::string>& paths,
                                   std::string& error) const {
  // The set drops repeats: a file reached through two labels or two addresses is returned once.
  std::set<std::string> unique;
  for (const auto& label : wanted) {
    auto it = labels.find(label);
    if (it == labels.end()) {
      error = "no label \"" + label + "\" in the content catalogue";
      return false;
    }
    for (const auto& address : it->second)
      if (const std::string* p = PathOf(address)) unique.insert(*p);
  }
  // Reached only when all labels were found, so `paths` keeps its old content on failure.
  paths.assign(unique.begin(), unique.end());
  return true;
}

// No separator is put after `base`, so it must end in '/'. With "content/", "android" and "1.2"
// the result is "content/android/1.2/catalog.json"; with an empty platform folder it is
// "content/1.2/catalog.json".
std::string RemoteCatalogAddress(std::string_view base, std::string_view platformFolder,
                                 std::string_view appVersion) {
  std::string out(base);
  if (!platformFolder.empty()) {
    out += platformFolder;
    out += '/';
  }
  out += appVersion;
  out += "/catalog.json";
  return out;
}

}  // namespace engine
