/*
 * Turns a word list into trimmed code-point strings and stars their spellings in a text. For each
 * word, a search in a copy without white space decides whether it counts, then MatchAt finds the
 * stretches to replace in the real text.
 */
#include "engine/base/BadWordFilter.h"

#include "engine/base/Utf8.h"

namespace engine {
namespace {
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
char32_t Fold(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

std::u32string Decode(std::string_view text) {
  std::vector<char32_t> points;
  // Invalid UTF-8 decodes to nothing, so such a list line is dropped and Filter returns such a
  // text unchanged.
  if (!DecodeUtf8(text, points)) return {};
  return std::u32string(points.begin(), points.end());
}

// The length, in code points, of a spelling of `word` starting at text[at]; 0 when none starts there.
size_t MatchAt(const std::u32string& text, size_t at, const std::u32string& word) {
  size_t i = at;
  for (size_t k = 0; k < word.size(); ++k) {
    // White space is skipped only between letters, so a match never starts with it: "b a d"
    // matches "bad" with length 5.
    if (k > 0)
      while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || Fold(text[i]) != Fold(word[k])) return 0;
    ++i;
  }
  return i - at;
}
}  // namespace

std::vector<std::string> BadWordFilter::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  // "a\r\nb" gives two lines, while "a\n\nb" gives three with an empty one in the middle.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // A pair of different line ends is one break.
    if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  // Added even when empty, so the result has at least one line; the constructor discards blank
  // ones.
  lines.push_back(std::move(line));
  return lines;
}

BadWordFilter::BadWordFilter(std::string_view listText) {
  for (const std::string& line : SplitLines(listText)) {
    std::u32string word = Decode(line);
    size_t first = 0, last = word.size();
    while (first < last && IsSpace(word[first])) ++first;
    while (last > first && IsSpace(word[last - 1])) --last;
    if (last > first) words_.push_back(word.substr(first, last - first));
  }
}

std::string BadWordFilter::Filter(std::string_view text) const {
  if (words_.empty()) return std::string(text);
  std::u32string points = Decode(text);
  if (points.empty()) return std::string(text);
  std::u32string probe;
  for (char32_t c : points)
    if (!IsSpace(c)) probe += c;
  // The probe keeps the original text while points is rewritten, so later words are matched
  // against text already starred. With the word "bad", "BAD" alone stays, but "bad BAD" becomes
  // "*** ***".
  for (const std::u32string& word : words_) {
    if (probe.find(word) == std::u32string::npos) continue;
    std::u32string out;
    for (size_t i = 0; i < points.size();) {
      if (size_t n = MatchAt(points, i, word)) {
        out += U"***";
        i += n;
      } else {
        out += points[i++];
      }
    }
    points = std::move(out);
  }
  std::string result;
  for (char32_t c : points) AppendUtf8(result, c);
  return result;
}

}  // namespace engine
