#pragma once
// Whether the game can reach its services before a server action.

#include <string_view>

class NetworkUtil {
 public:
  static constexpr std::string_view kOfflineText = "네트워크 연결이 끊겼습니다. 재접속하세요.";

  // On a desktop reachability is the back end's: true once the latest exchange got an answer. When false,
  // turns the input blocker on, shows the information popup with kOfflineText and the caller gives up.
  static bool IsConnected();
};
