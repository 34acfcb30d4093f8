#pragma once
// The content catalogue: which files the content has (size and SHA-256), which address names which file,
// and which addresses each label groups. Written by the content-catalog tool as catalog.json:
//   {"version": "...", "files": {"<path>": {"size": N, "sha256": "<hex>"}},
//    "addresses": {"<address>": "<path>"}, "labels": {"<label>": ["<address>", ...]}}
// Paths are relative to the catalogue's folder; parsing rejects any that could leave it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ContentPath.h"

namespace engine {

struct ContentFile {
  uint64_t size = 0;
  std::string sha256;  // lower-case hex
  bool operator==(const ContentFile&) const = default;
};

struct ContentCatalog {
  std::string version;
  std::map<std::string, ContentFile> files;               // relative path -> size and hash
  std::map<std::string, std::string> addresses;           // address -> relative path
  std::map<std::string, std::vector<std::string>> labels;  // label -> addresses

  // Parses catalogue text; false with `error` saying what is wrong (the catalogue is left empty).
  static bool Parse(std::string_view text, ContentCatalog& out, std::string& error);
  std::string ToJson() const;  // stable text: keys sorted, two-space indent

  const std::string* PathOf(std::string_view address) const;     // null when the address is unknown
  const ContentFile* FileOf(std::string_view address) const;     // null when the address is unknown
  // The distinct files behind some labels, sorted; false with `error` naming an unknown label.
  bool FilesOfLabels(const std::vector<std::string>& labels, std::vector<std::string>& paths,
                     std::string& error) const;
  bool operator==(const ContentCatalog&) const = default;
};

// Where a version's remote catalogue lives: base + platform folder + "/" + app version + "/catalog.json".
// An empty platform folder (desktop) adds no path segment.
std::string RemoteCatalogAddress(std::string_view base, std::string_view platformFolder,
                                 std::string_view appVersion);

}  // namespace engine
