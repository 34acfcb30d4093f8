#pragma once
// The on-device content cache in the data folder:
//   <dir>/files/<path>        files whose hash was checked against the catalogue
//   <dir>/incoming/*.part     files being fetched; removed on failure and whenever the cache opens
//   <dir>/index.json          size, time and hash of each checked file, so a start need not re-hash them
// A file enters files/ only by a rename after its hash matched, so a bad or partial file is never used.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/ContentCatalog.h"

namespace engine {

class ContentCache {
 public:
  explicit ContentCache(std::filesystem::path dir);  // creates the folders, drops leftover partial files

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path FilePath(const std::string& path) const;      // where a checked file lives
  std::filesystem::path IncomingPath(const std::string& path) const;  // where its fetch writes

  // True when the file is in the cache with the catalogue's size and hash. A cached file that no longer
  // matches (changed on disk) is removed.
  bool Has(const std::string& path, const ContentFile& expected);

  // Checks an incoming file (any thread); a mismatch removes it. Returns an error, empty when it matches.
  static std::string Verify(const std::filesystem::path& incoming, const std::string& path,
                            const ContentFile& expected);
  // Moves a checked incoming file into place and records it; returns an error, empty on success.
  std::string Commit(const std::filesystem::path& incoming, const std::string& path, const ContentFile& expected);

  // Removes a failed fetch's file and any temporary siblings a source left beside it ("<name>.part-*").
  static void RemoveIncoming(const std::filesystem::path& incoming);

  bool Clear();  // removes every cached file; false when something could not be removed

 private:
  struct Record {
    uint64_t size = 0;
    int64_t mtime = 0;
    std::string sha256;
  };
  void LoadIndex();
  void SaveIndex();
  std::filesystem::path dir_;
  std::map<std::string, Record> index_;
};

}  // namespace engine
