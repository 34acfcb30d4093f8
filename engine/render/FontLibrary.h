#pragma once
// The text font (regular and bold, Korean-capable) through SDL2_ttf, which needs no display. Glyph
// metrics serve layout in every renderer; when no font file is found a fixed-metric stand-in keeps layout
// working (Latin half a size wide, Hangul and other wide characters a full size).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

// Vertical metrics of a font at one size, in pixels (ascent and descent both positive).
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineHeight = 0;  // baseline-to-baseline distance
};

class FontLibrary {
 public:
  // Searches the given files in order for the regular and the bold face; empty uses DefaultFontFiles().
  explicit FontLibrary(std::vector<std::string> regularCandidates = {},
                       std::vector<std::string> boldCandidates = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static FontLibrary& FixedMetrics();                       // a shared library that never opens a file
  static std::vector<std::string> DefaultRegularFiles();     // the Nanum faces, most preferred first
  static std::vector<std::string> DefaultBoldFiles();

  bool HasFont() const { return !regularPath_.empty(); }    // false: fixed metrics
  const std::string& regularPath() const { return regularPath_; }
  const std::string& boldPath() const { return boldPath_; }

  float Advance(char32_t code, float size, bool bold);      // horizontal advance in pixels
  FontMetrics Metrics(float size, bool bold);
  _TTF_Font* Font(int pixelSize, bool bold);                 // for drawing; null with fixed metrics

  static bool IsWide(char32_t code);                          // Hangul, CJK, full-width forms
  bool HasGlyph(char32_t code, bool bold = false);            // the face draws it (false with fixed metrics)

 private:
  struct FixedTag {};
  explicit FontLibrary(FixedTag);

  std::string regularPath_, boldPath_;
  bool ttfReady_ = false;
  std::unordered_map<uint32_t, _TTF_Font*> fonts_;           // key: size << 1 | bold
  std::unordered_map<uint64_t, float> advances_;             // key: size, bold, code
  std::unordered_map<uint32_t, FontMetrics> metrics_;
};

}  // namespace engine
