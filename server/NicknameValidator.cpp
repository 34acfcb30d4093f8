/*
 * Checks a nickname by code points, so a Hangul syllable counts once.
 */
#include "server/NicknameValidator.h"

#include "engine/base/Utf8.h"

bool NicknameValidator::IsValidNickname(std::string_view nickname) {
  return engine::CodePointsWithin(nickname, {{U'가', U'힣'}, {U'a', U'z'}, {U'A', U'Z'}, {U'0', U'9'}}, 1, 8);
}
