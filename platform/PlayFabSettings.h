#pragma once
// Where the back-end client sends its requests and through what; set once by the app at start-up.

#include <cstdint>
#include <string>

namespace engine {
class HttpClient;
}

namespace PlayFab {

struct PlayFabSettings {
  static inline std::string serverUrl;                // "http://127.0.0.1:8080", with or without a final '/'
  static inline engine::HttpClient* http = nullptr;   // the game's HTTP client; requests fail while it is unset
  static inline std::uint64_t requestsSent = 0;       // requests handed to `http` so far (benchmarks read it)
};

}  // namespace PlayFab
