#pragma once
// Starring of listed words in chat text, shared by the game (before sending) and the chat server (before
// storing), so both star the same way. A word is looked for in the text with its white space removed, with
// exact case; once found, every spelling of it in the text (any ASCII case, white space between its letters)
// becomes "***". List words are plain text: no character in them has a special meaning.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BadWordFilter {
 public:
  BadWordFilter() = default;
  explicit BadWordFilter(std::string_view listText);  // one word a line (CR LF, LF CR, LF or CR)

  static std::vector<std::string> SplitLines(std::string_view text);
  bool empty() const { return words_.empty(); }
  size_t size() const { return words_.size(); }
  // The text with each listed word found starred; valid UTF-8 in, valid UTF-8 out (other text unchanged).
  std::string Filter(std::string_view text) const;

 private:
  std::vector<std::u32string> words_;  // trimmed, non-empty, as code points
};

}  // namespace engine
