#pragma once
// Posting lines to the chat. Until the chat exists an upload ends at once and posts nothing; its callers
// (the bootstrap's greeting, draws, level-ups) already treat the upload as fire-and-forget.

#include <string>

#include "engine/core/Routine.h"

enum class ChatType : int { normal = 0, gacha = 1, lv = 2, hello = 3, gameStop = 4, catGacha = 5 };

class ChatUtil {
 public:
  // Posts one chat line (display name, text, type, rank index, grade); failures are not reported.
  static engine::Routine CorUpload(std::string text, ChatType chatType, std::string grade);
};
