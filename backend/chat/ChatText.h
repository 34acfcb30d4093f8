#pragma once
// What the chat server accepts as a line's text, and how it makes the text safe for every reader: the line
// records are split on "#" and "@", and the game draws markup, so neither may come from a player unchecked.

#include <string>
#include <string_view>

#include "engine/base/BadWordFilter.h"

namespace backend {

inline constexpr size_t kChatTextMaxBytes = 512;
inline constexpr size_t kChatTextMaxCharacters = 120;  // outside the colour tags

// The stored form of a sent text: valid UTF-8 or refused; control characters become spaces; "#" and "@"
// become "＃" and "＠" (also the "#" of a "<color=#RRGGBB>" tag, which the game turns back when drawing);
// of markup only "<color=NAME>" (letters), "<color=#RRGGBB>" and "</color>" stay, any other "<" becomes "＜";
// listed words are starred. Throws ApiError naming TEXT when it is too long, not UTF-8 or empty.
std::string SanitiseChatText(std::string_view text, const engine::BadWordFilter& badWords);

// A nickname or grade as a record field: "#", "@" and "<" in their full-width forms.
std::string EscapeChatField(std::string_view text);

// The length of the colour tag starting at text[at] ("<color=…>" or "</color>"), 0 when none starts there.
size_t ChatColourTagLength(std::string_view text, size_t at);

}  // namespace backend
