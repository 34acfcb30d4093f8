/*
 * Turns a player's text into the form that is stored, or throws. The text is decoded, its control
 * characters are blanked, and it is then walked once: a colour tag is copied through, while
 * everything between tags gathers in a run that is escaped point by point and filtered as a whole.
 * The limits on characters and on visible content are judged after the walk, when the tags are
 * known.
 */
#include "backend/chat/ChatText.h"

#include <vector>

#include "backend/ApiError.h"
#include "engine/base/Utf8.h"

namespace backend {
namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

ApiError TextError(ErrorCode code, const std::string& why) { return ApiError(code, "TEXT " + why); }
}  // namespace

std::string EscapeChatField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '#') out += "＃";
    else if (c == '@') out += "＠";
    else if (c == '<') out += "＜";
    else out += c;
  }
  return out;
}

// Matches by exact prefix, so case and spacing count. "<color=red>" gives 11 and "<color=#FF0000>"
// gives 15, the closing ">" included.
size_t ChatColourTagLength(std::string_view text, size_t at) {
  std::string_view rest = text.substr(at);
  if (rest.starts_with("</color>")) return 8;
  if (!rest.starts_with("<color=")) return 0;
  size_t i = 7;
  if (i < rest.size() && rest[i] == '#') {
    for (size_t k = 1; k <= 6; ++k)
      if (i + k >= rest.size() || !IsHex(rest[i + k])) return 0;
    i += 7;
  } else {
    // A name is read for at most 20 letters; a longer one then meets a letter where ">" must stand
    // and is no tag.
    size_t start = i;
    while (i < rest.size() && IsLetter(rest[i]) && i - start < 20) ++i;
    if (i == start) return 0;
  }
  return i < rest.size() && rest[i] == '>' ? i + 1 : 0;
}

std::string SanitiseChatText(std::string_view text, const engine::BadWordFilter& badWords) {
  if (text.size() > kChatTextMaxBytes)
    throw TextError(ErrorCode::ChatTextTooLong, "is longer than " + std::to_string(kChatTextMaxBytes) + " bytes");
  std::vector<char32_t> points;
  if (!engine::DecodeUtf8(text, points)) throw TextError(ErrorCode::ChatTextInvalid, "is not valid UTF-8");
  std::string plain;  // control characters as spaces
  plain.reserve(text.size());
  // Working on code points catches the controls from 0x80 to 0x9f, which take two bytes in UTF-8.
  for (char32_t c : points) engine::AppendUtf8(plain, IsControl(c) ? U' ' : c);

  // Tags are kept whole; the text between them is counted, escaped and filtered.
  std::string out;
  size_t characters = 0;
  bool visible = false;
  std::string run;
  auto flush = [&] {
    out += badWords.Filter(run);
    run.clear();
  };
  for (size_t i = 0; i < plain.size();) {
    if (size_t tag = ChatColourTagLength(plain, i)) {
      flush();
      for (char c : plain.substr(i, tag)) out += c == '#' ? std::string("＃") : std::string(1, c);
      i += tag;
      continue;
    }
    // Continuation bytes have the form 10xxxxxx, so `end` stops at the next character's first byte
    // and a multi-byte character counts once.
    size_t end = i + 1;
    while (end < plain.size() && (static_cast<unsigned char>(plain[end]) & 0xC0) == 0x80) ++end;
    std::string_view point = std::string_view(plain).substr(i, end - i);
    ++characters;
    // Only the plain space counts as invisible, so a text of tags and spaces alone is refused as
    // empty.
    if (point != " ") visible = true;
    run += EscapeChatField(point);
    i = end;
  }
  flush();
  if (characters > kChatTextMaxCharacters)
    throw TextError(ErrorCode::ChatTextTooLong,
                    "holds more than " + std::to_string(kChatTextMaxCharacters) + " characters outside the colour tags");
  if (!visible) throw TextError(ErrorCode::ChatTextInvalid, "is empty");
  return out;
}

}  // namespace backend
