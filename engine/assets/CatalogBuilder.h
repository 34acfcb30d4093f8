#pragma once
// Builds the content catalogue from the content folder, so sizes and hashes are never typed by hand.
// The folder's addresses.json says which files get which address and labels:
//   {"version": "1", "entries": [
//     {"file": "demo/greeting.txt", "address": "Demo_Greeting", "labels": ["Demo"]},
//     {"pattern": "sound/sfx/*.wav", "address": "Assets/Sound/{name}", "labels": ["Sound"]}]}
// "file" names one file; "pattern" matches relative paths ('*' within one folder level, '**' across levels).
// In "address", {path} is the relative path, {name} the file name and {stem} the name without extension.
// The first entry that matches a file decides; files no entry matches are not catalogued.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentCatalog.h"

namespace engine {

inline constexpr const char* kContentManifestName = "addresses.json";
inline constexpr const char* kCatalogFileName = "catalog.json";

// True when `path` (relative, '/'-separated) matches `pattern`.
bool ContentPatternMatches(std::string_view pattern, std::string_view path);

// The catalogue of `contentDir` from its addresses.json; false with `error` on a bad manifest, a file that
// cannot be read, or two files given one address.
bool BuildContentCatalog(const std::filesystem::path& contentDir, ContentCatalog& out, std::string& error);

// Copies the content folder into `outDir` (files that changed only) and writes outDir/catalog.json
// beside the copy; the catalogue is replaced in one rename, never left half-written.
bool WriteContentFolder(const std::filesystem::path& contentDir, const std::filesystem::path& outDir,
                        std::string& error);

}  // namespace engine
