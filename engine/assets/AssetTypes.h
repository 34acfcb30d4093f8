#pragma once
// What a load by address hands back. Each type reads itself from the checked file in the cache; a new kind
// of asset is a struct with the same static FromFile.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The file behind an address, as a loader sees it.
struct AssetFile {
  std::string address;
  std::string path;             // relative path in the catalogue
  std::filesystem::path file;   // the checked file in the cache
};

struct TextAsset {  // tables and other text, as written
  std::string text;
  static bool FromFile(const AssetFile& f, TextAsset& out, std::string& error);
};

struct JsonAsset {  // a table parsed once at load
  nlohmann::json json;
  static bool FromFile(const AssetFile& f, JsonAsset& out, std::string& error);
};

struct BytesAsset {
  std::vector<uint8_t> bytes;
  static bool FromFile(const AssetFile& f, BytesAsset& out, std::string& error);
};

// A sound: the audio system opens `file`; `name` is the file's name without extension.
struct AudioClipAsset {
  std::string name;
  std::filesystem::path file;
  static bool FromFile(const AssetFile& f, AudioClipAsset& out, std::string& error);
};

// A picture: the renderer opens the PNG at `file`; `name` is the file's name without extension.
struct SpriteAsset {
  std::string name;
  std::filesystem::path file;
  static bool FromFile(const AssetFile& f, SpriteAsset& out, std::string& error);
};

}  // namespace engine
