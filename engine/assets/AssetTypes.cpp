/*
 * Turns a file from the content cache into a typed asset. Text, JSON and bytes are read whole into
 * memory through ReadAll, while sounds and pictures only have their first bytes compared and keep
 * the file's location for a later open. A loader that returns false has set `error`.
 */
#include "engine/assets/AssetTypes.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
bool ReadAll(const std::filesystem::path& file, std::string& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::ostringstream s;
  // An empty file sets the fail state on `s`, not on `in`, so it loads as an empty string.
  s << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  out = std::move(s).str();
  return true;
}

// `n` must not exceed the 16 bytes of `head`. A file shorter than `n`, or one that cannot be
// opened, counts as no match.
bool StartsWith(const std::filesystem::path& file, const char* magic, size_t n) {
  std::ifstream in(file, std::ios::binary);
  char head[16] = {};
  in.read(head, static_cast<std::streamsize>(n));
  return in.gcount() == static_cast<std::streamsize>(n) && std::memcmp(head, magic, n) == 0;
}
}  // namespace

bool TextAsset::FromFile(const AssetFile& f, TextAsset& out, std::string& error) {
  return ReadAll(f.file, out.text, error);
}

bool JsonAsset::FromFile(const AssetFile& f, JsonAsset& out, std::string& error) {
  std::string text;
  if (!ReadAll(f.file, text, error)) return false;
  // With exceptions off, bad text gives a discarded value instead of a throw, hence the test
  // below.
  out.json = nlohmann::json::parse(text, nullptr, false);
  if (out.json.is_discarded()) {
    error = "\"" + f.address + "\" is not valid JSON";
    return false;
  }
  return true;
}

bool BytesAsset::FromFile(const AssetFile& f, BytesAsset& out, std::string& error) {
  std::string text;
  if (!ReadAll(f.file, text, error)) return false;
  out.bytes.assign(text.begin(), text.end());
  return true;
}

bool AudioClipAsset::FromFile(const AssetFile& f, AudioClipAsset& out, std::string& error) {
  // Only the container is recognised here; decoding is the audio system's.
  if (!StartsWith(f.file, "RIFF", 4) && !StartsWith(f.file, "OggS", 4) && !StartsWith(f.file, "ID3", 3) &&
      !StartsWith(f.file, "fLaC", 4)) {
    error = "\"" + f.address + "\" is not a sound file";
    return false;
  }
  out.name = std::filesystem::path(f.path).stem().string();
  out.file = f.file;
  return true;
}

bool SpriteAsset::FromFile(const AssetFile& f, SpriteAsset& out, std::string& error) {
  if (!StartsWith(f.file, "\x89PNG\r\n\x1a\n", 8)) {
    error = "\"" + f.address + "\" is not a PNG picture";
    return false;
  }
  // The name comes from the catalogue path: "sound/sfx/hit.wav" gives "hit".
  out.name = std::filesystem::path(f.path).stem().string();
  out.file = f.file;
  return true;
}

}  // namespace engine
