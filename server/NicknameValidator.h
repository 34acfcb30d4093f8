#pragma once
// The local check of a nickname before it is sent: 1 to 8 characters, each a Hangul syllable, a Latin
// letter or a digit (the pattern "^[가-힣a-zA-Z0-9]{1,8}$"); the server checks the same again.

#include <string_view>

class NicknameValidator {
 public:
  static bool IsValidNickname(std::string_view nickname);
};
