#pragma once
// Posting lines to the chat server: the popup's messages and the system lines other features post (the
// greeting, draws, level-ups). A system line waits until the player's stage rank is known; failures are
// not reported to the player.

#include <string>

#include "engine/base/HttpRequest.h"
#include "engine/core/Routine.h"

enum class ChatType : int { normal = 0, gacha = 1, lv = 2, hello = 3, gameStop = 4, catGacha = 5 };

class ChatUtil {
 public:
  static const char* TypeName(ChatType type);  // "normal", "gacha", "lv", "hello", "gameStop", "catGacha"
  // The upload form in its order: NICK, TEXT, TEXT_TYPE, RANK, GRADE (the server takes name and rank from the
  // session; the form keeps them for older servers).
  static engine::HttpFields Form(const std::string& text, ChatType chatType, const std::string& grade);
  // Posts one line now; none without an HTTP client.
  static engine::HttpRequestPtr Post(const std::string& text, ChatType chatType, const std::string& grade);
  // Waits for the stage ranking and the player's place on it, then posts one line.
  static engine::Routine CorUpload(std::string text, ChatType chatType, std::string grade);
};
