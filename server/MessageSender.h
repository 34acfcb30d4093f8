#pragma once
// Notices for the operators: purchases and testers' messages to the developers. The game hands each to our
// server, which alone holds the chat service's webhook addresses (they carry its secret tokens) and posts
// them. Fire and forget: SendMsg returns at once and the outcome is dropped.

#include <string>
#include <string_view>

enum class WebHookType { Purchase = 0, ToDev = 1 };

class MessageSender {
 public:
  static constexpr size_t kMaxCharacters = 2000;  // what the server takes; it refuses a longer notice

  // Sends text + the platform label, with nothing between them; a refused notice is dropped.
  static void SendMsg(const std::string& text, WebHookType type);
  // "Google Android", "Apple iOS", "OSXEditor", "Editor" for the other development editors, else the name.
  static std::string PlatformLabel(std::string_view platform);
};
