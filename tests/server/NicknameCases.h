#pragma once
// Nicknames and whether the pattern takes them: one table for the game's check and the server's.

#include <string>

struct NicknameCase {
  const char* name;
  bool valid;
};

inline constexpr NicknameCase kNicknameCases[] = {
    {"냥냥이", true},
    {"Cat01", true},
    {"12345678", true},          // digits only
    {"가나다라마바사아", true},  // eight syllables
    {"가나다라마바사아자", false},  // nine
    {"abcdefghi", false},
    {"", false},
    {"고 양이", false},  // a space
    {"cat!", false},
    {"ㄱㄴ", false},     // lone letters are not syllables
    {"Ｃat", false},     // a full-width letter
    {"\xff\xfe", false},  // not UTF-8
};
