/*
 * Converts between UTF-8 bytes and code points, and checks or composes the decoded text.
 * DecodeUtf8 is the strict gate: CodePointsWithin goes through it, so malformed bytes fail there
 * before ranges are compared. EncodeUtf8 just repeats AppendUtf8, which picks the length from the
 * value and expects a valid code point. ComposeHangul takes code points, so bytes must be decoded
 * before it and encoded after.
 */
#include "engine/base/Utf8.h"

namespace engine {

bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xEA >> 4 is 0xE, so three bytes. A
    // continuation byte in lead position matches none and gives 0, which is refused.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c >> 6) != 0x2) return false;
      // Each continuation byte adds six bits: EA B0 80 goes 0xA, 0x2B0, 0xAC00.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length, so C0 80 (two bytes, value 0) fails against 0x80.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += n;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string EncodeUtf8(const std::vector<char32_t>& codePoints) {
  std::string out;
  for (char32_t cp : codePoints) AppendUtf8(out, cp);
  return out;
}

size_t LastCodePointStart(std::string_view text) {
  size_t i = text.size();
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(text[i]) >> 6) != 0x2) return i;
  }
  return 0;
}

bool CodePointsWithin(std::string_view text, std::initializer_list<std::pair<char32_t, char32_t>> ranges,
                      size_t minCount, size_t maxCount) {
  std::vector<char32_t> cps;
  // The limits count code points, not bytes.
  if (!DecodeUtf8(text, cps) || cps.size() < minCount || cps.size() > maxCount) return false;
  for (char32_t cp : cps) {
    bool inside = false;
    for (const auto& [lo, hi] : ranges) inside = inside || (cp >= lo && cp <= hi);
    if (!inside) return false;
  }
  return true;
}

std::vector<char32_t> ComposeHangul(const std::vector<char32_t>& in) {
  constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
  constexpr char32_t kLCount = 19, kVCount = 21, kTCount = 28;
  std::vector<char32_t> out;
  for (char32_t cp : in) {
    if (!out.empty()) {
      char32_t last = out.back();
      if (last >= kLBase && last < kLBase + kLCount && cp >= kVBase && cp < kVBase + kVCount) {
        // 0x1112 then 0x1161 gives 0xAC00 + (18 * 21 + 0) * 28 = 0xD558. It replaces the lead in
        // place, so a following tail sees it as the last code point.
        out.back() = kSBase + ((last - kLBase) * kVCount + (cp - kVBase)) * kTCount;
        continue;
      }
      // Syllables come in runs of 28 by tail, and remainder 0 means no tail yet. That is why
      // kTBase itself is excluded below: 0x11AB adds 4, turning 0xD558 into 0xD55C.
      bool syllableWithoutTail = last >= kSBase && last < kSBase + kLCount * kVCount * kTCount && (last - kSBase) % kTCount == 0;
      if (syllableWithoutTail && cp > kTBase && cp < kTBase + kTCount) {
        out.back() = last + (cp - kTBase);
        continue;
      }
    }
    out.push_back(cp);
  }
  return out;
}

}  // namespace engine
