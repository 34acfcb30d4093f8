#pragma once
// Scratch folders and a ready asset system for the asset tests.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/CatalogBuilder.h"
#include "engine/core/Runtime.h"

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("idlecats-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files under `dir`, recursively (0 when it is missing).
inline size_t FileCount(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return 0;
  size_t n = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) ++n;
  return n;
}

// Authored content with two labels sharing one file:
//   "Art":   a.png (100 bytes), shared.bin (300)    "Sound": b.wav (200), shared.bin
// plus notes.txt with no address. `served` is what the build would write (copy + catalog.json).
struct SampleContent {
  ScratchDir authored, served;
  SampleContent() {
    WriteFile(authored.path() / "addresses.json", R"({"version": "7", "entries": [
      {"file": "shared/shared.bin", "address": "Shared", "labels": ["Art", "Sound"]},
      {"pattern": "art/*.png", "address": "{stem}", "labels": ["Art"]},
      {"pattern": "sound/**", "address": "Assets/Sound/{name}", "labels": ["Sound"]},
      {"file": "tables/Entity_Test.json", "address": "Entity_Test"}]})");
    WriteFile(authored.path() / "art/a.png", "\x89PNG\r\n\x1a\n" + std::string(92, 'a'));
    WriteFile(authored.path() / "sound/sfx/b.wav", "RIFF" + std::string(196, 'b'));
    WriteFile(authored.path() / "shared/shared.bin", std::string(300, 's'));
    WriteFile(authored.path() / "tables/Entity_Test.json", R"({"sheets": [{"name": "main", "list": [1, 2]}]})");
    WriteFile(authored.path() / "notes.txt", "not content");
    std::string error;
    EXPECT_TRUE(WriteContentFolder(authored.path(), served.path(), error)) << error;
  }
};

// Ticks until the operation is done; the inline IO mode makes this a fixed, small number of frames.
template <class Op>
bool TickUntilDone(Runtime& rt, const std::shared_ptr<Op>& op, int maxFrames = 200) {
  for (int i = 0; i < maxFrames && !op->isDone(); ++i) rt.Tick();
  return op->isDone();
}

}  // namespace engine::testing
