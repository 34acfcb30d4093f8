/*
 * Turns a sprite name into a PNG path, or into a colour and short label made from the name itself.
 * ArtPath asks the explicit files first, then the cached folder results, then the disk. The
 * methods that change files or folders also drop the cached answers they could make stale.
 * FallbackColor feeds StableHash through ColorFromHsv.
 */
#include "engine/render/SpriteRegistry.h"

#include <filesystem>

namespace engine {

uint32_t StableHash(std::string_view text) {
  uint32_t h = 2166136261u;
  // Bytes are read unsigned, so 0xC3 mixes in as 195 even where char is signed.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

Color ColorFromHsv(float hue, float s, float v) {
  hue = std::fmod(hue, 360.0f);
  // fmod keeps the sign: -30 stays -30 and becomes 330 here.
  if (hue < 0) hue += 360.0f;
  // Hue 90 at full s and v gives c 1, x 0.5, m 0, so case 1 yields (0.5, 1, 0).
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue / 60.0f)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

void SpriteRegistry::AddArtFolder(std::string folder) {
  folders_.push_back(std::move(folder));
  // A new folder may hold art for names cached as misses.
  found_.clear();
}

void SpriteRegistry::Register(std::string name, std::string pngPath) {
  // Must precede the move below, which empties the key.
  found_.erase(name);
  files_[std::move(name)] = std::move(pngPath);
}

void SpriteRegistry::Unregister(const std::string& name) {
  files_.erase(name);
  found_.erase(name);
}

std::string SpriteRegistry::ArtPath(const std::string& name) const {
  if (name.empty()) return "";
  if (auto it = files_.find(name); it != files_.end()) return it->second;
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  std::string path;
  // A name is a file name, never a path: "../x" or "a/b" must not reach outside the art folders.
  bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
               name != "..";
  if (plain) {
    for (const auto& folder : folders_) {
      std::error_code ec;
      std::filesystem::path candidate = std::filesystem::path(folder) / (name + ".png");
      // The error_code overload does not throw: an unreadable folder is no match and the search
      // goes on.
      if (std::filesystem::is_regular_file(candidate, ec)) {
        path = candidate.string();
        break;
      }
    }
  }
  found_[name] = path;
  return path;
}

Color SpriteRegistry::FallbackColor(std::string_view name) {
  uint32_t h = StableHash(name);
  // Hue from the hash; saturation and value kept in a band that reads well under white labels.
  float hue = static_cast<float>(h % 360u);
  float sat = 0.45f + static_cast<float>((h >> 9) % 21u) / 100.0f;   // 0.45..0.65
  float val = 0.70f + static_cast<float>((h >> 17) % 16u) / 100.0f;  // 0.70..0.85
  return ColorFromHsv(hue, sat, val);
}

std::string SpriteRegistry::ShortLabel(std::string_view name, size_t maxChars) {
  size_t chars = 0, i = 0;
  while (i < name.size()) {
    // Tested before taking another character, so a name of exactly maxChars comes back whole.
    if (chars == maxChars) return std::string(name.substr(0, i)) + "\xE2\x80\xA6";
    unsigned char c = static_cast<unsigned char>(name[i]);
    // The lead byte gives the length; a stray continuation byte counts as 1, so the loop still
    // advances.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i = std::min(name.size(), i + len);
    ++chars;
  }
  return std::string(name);
}

}  // namespace engine
