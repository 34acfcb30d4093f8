/*
 * Measures text for layout through SDL_ttf, or by fixed proportions when no font can be used, so
 * callers get numbers either way. The constructor picks the files, and Font opens them on demand
 * for each pixel size and weight. Metrics and Advance measure at whole pixel sizes, cache that
 * result and scale it to the requested size.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::string FirstExisting(const std::vector<std::string>& files) {
  for (const auto& f : files) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return "";
}

// The minimum of 1 matters because Metrics and Advance divide by this value; a size of 0.3 would
// otherwise round to 0.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

}  // namespace

std::vector<std::string> FontLibrary::DefaultRegularFiles() {
  return {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
          "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf",
          "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf"};
}

std::vector<std::string> FontLibrary::DefaultBoldFiles() {
  return {"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
          "/usr/share/fonts/truetype/nanum/NanumBarunGothicBold.ttf",
          "/usr/share/fonts/truetype/nanum/NanumSquareB.ttf"};
}

FontLibrary::FontLibrary(std::vector<std::string> regular, std::vector<std::string> bold) {
  if (regular.empty()) regular = DefaultRegularFiles();
  if (bold.empty()) bold = DefaultBoldFiles();
  regularPath_ = FirstExisting(regular);
  if (regularPath_.empty()) {
    Log::Warning("No text font found; text is laid out with fixed metrics and drawn as boxes");
    return;
  }
  boldPath_ = FirstExisting(bold);
  // Without a bold file, bold text uses the regular one.
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (TTF_Init() != 0) {
    Log::Warning(std::string("Text font library failed to start: ") + TTF_GetError());
    // Clearing the paths leaves the same state as finding no font.
    regularPath_.clear();
    boldPath_.clear();
    return;
  }
  ttfReady_ = true;
}

FontLibrary::FontLibrary(FixedTag) {}

FontLibrary& FontLibrary::FixedMetrics() {
  static FontLibrary fixed{FixedTag{}};
  return fixed;
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit. Failed opens are stored as null and passed over.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

// Covers mainly Hangul, CJK and full-width ranges. Advance uses it only when the font gives no
// width.
bool FontLibrary::IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x3130 && c <= 0x318F);
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  // The lowest bit holds the weight: 16 pixels gives 32 for regular and 33 for bold.
  uint32_t key = static_cast<uint32_t>(pixelSize) << 1 | (bold ? 1u : 0u);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  if (!font) Log::Warning(std::string("Cannot open the text font: ") + TTF_GetError());
  // A failed open is cached too, so it is tried and logged once per size and weight.
  fonts_[key] = font;
  return font;
}

FontMetrics FontLibrary::Metrics(float size, bool bold) {
  int px = PixelSize(size);
  uint32_t key = static_cast<uint32_t>(px) << 1 | (bold ? 1u : 0u);
  FontMetrics m;
  if (auto it = metrics_.find(key); it != metrics_.end()) {
    m = it->second;
  } else {
    if (TTF_Font* font = Font(px, bold)) {
      m.ascent = static_cast<float>(TTF_FontAscent(font));
      // SDL_ttf reports descent as a negative number; here it is a positive distance below the
      // baseline.
      m.descent = static_cast<float>(-TTF_FontDescent(font));
      m.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    } else {
      m = {0.8f * px, 0.2f * px, 1.2f * px};
    }
    metrics_[key] = m;
  }
  // Fonts open at whole pixel sizes; fractional sizes scale the nearest one.
  float k = size / static_cast<float>(px);
  // A size of 15.4 uses the entry for 15 scaled by 15.4 / 15, so nearby sizes share one font.
  return {m.ascent * k, m.descent * k, m.lineHeight * k};
}

bool FontLibrary::HasGlyph(char32_t code, bool bold) {
  // Whether a glyph exists does not depend on size, so one fixed size serves all checks.
  TTF_Font* font = HasFont() ? Font(32, bold) : nullptr;
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0;
}

float FontLibrary::Advance(char32_t code, float size, bool bold) {
  int px = PixelSize(size);
  // The code fills the low 32 bits, the weight is bit 32 and the size starts at bit 33, so the
  // parts cannot collide.
  uint64_t key = static_cast<uint64_t>(px) << 33 | static_cast<uint64_t>(bold) << 32 | code;
  float adv;
  if (auto it = advances_.find(key); it != advances_.end()) {
    adv = it->second;
  } else {
    int a = 0;
    TTF_Font* font = Font(px, bold);
    if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(code), nullptr, nullptr, nullptr, nullptr, &a) == 0) {
      adv = static_cast<float>(a);
    } else {
      // At 20 pixels a wide character advances 20 and any other 10.
      adv = (IsWide(code) ? 1.0f : 0.5f) * static_cast<float>(px);
    }
    advances_[key] = adv;
  }
  return adv * size / static_cast<float>(px);
}

}  // namespace engine
