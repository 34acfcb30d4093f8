#pragma once
// UTF-8 text by code point: decoding, encoding, the start of the last code point, and a check that every
// code point falls in given ranges. Invalid bytes never decode (the text is refused, not guessed at).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The code points of `text`; false (and `out` unspecified) when it is not valid UTF-8.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
void AppendUtf8(std::string& out, char32_t codePoint);  // one code point, encoded
std::string EncodeUtf8(const std::vector<char32_t>& codePoints);
// Where the last code point of valid UTF-8 text begins (0 for empty text).
size_t LastCodePointStart(std::string_view text);
// Valid UTF-8 of minCount..maxCount code points, each inside one of the inclusive ranges.
bool CodePointsWithin(std::string_view text, std::initializer_list<std::pair<char32_t, char32_t>> ranges,
                      size_t minCount, size_t maxCount);
// Conjoining Hangul letters (lead, vowel, optional tail) joined into precomposed syllables, as an input
// method commits them; everything else is left as it is.
std::vector<char32_t> ComposeHangul(const std::vector<char32_t>& codePoints);

}  // namespace engine
