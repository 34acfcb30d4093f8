#pragma once
// The server in-process on a fresh database, and the game's HTTP client wired to it as the back-end client's
// transport: what every test of the game's back-end clients stands on.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backend/Server.h"
#include "engine/base/HttpClient.h"
#include "engine/core/Runtime.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"

namespace testing_client {

// A listening server on a loopback port with two threads, its database in `dir`; `tune` adjusts the
// settings first (a catalogue file, a session lifetime), `clock` is the server's time.
inline std::unique_ptr<backend::Server> StartServer(const std::filesystem::path& dir, backend::Clock clock = {},
                                                    const std::function<void(backend::Settings&)>& tune = {}) {
  backend::Settings settings;
  settings.port = 0;
  settings.threads = 2;
  settings.database = (dir / "server.db").string();
  if (tune) tune(settings);
  auto server = std::make_unique<backend::Server>(settings, std::move(clock));
  server->Start();
  return server;
}

// The game's HTTP client on the runtime's main thread (deterministic delivery at each frame's start), set as
// the back-end client's transport to `server`. Going, it unsets the transport and forgets the credentials.
class ClientWiring {
 public:
  ClientWiring(engine::Runtime& runtime, const backend::Server& server, const std::string& urlSuffix = "")
      : http_(std::make_unique<engine::HttpClient>(runtime.mainThread(), engine::HttpDelivery::Deterministic)) {
    engine::HttpClient* http = http_.get();
    runtime.AddHook(engine::Phase::FrameStart, [http, alive = alive_] {
      if (*alive) http->BeginFrame();
    });
    PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:" + std::to_string(server.port()) + urlSuffix;
    PlayFab::PlayFabSettings::http = http;
    PlayFab::PlayFabClientAPI::ForgetAllCredentials();
  }
  ~ClientWiring() {
    *alive_ = false;
    PlayFab::PlayFabSettings::http = nullptr;
    PlayFab::PlayFabSettings::serverUrl.clear();
    PlayFab::PlayFabClientAPI::ForgetAllCredentials();
  }
  ClientWiring(const ClientWiring&) = delete;
  ClientWiring& operator=(const ClientWiring&) = delete;

  engine::HttpClient& http() { return *http_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the frame hook outlives the wiring
  std::unique_ptr<engine::HttpClient> http_;
};

}  // namespace testing_client
