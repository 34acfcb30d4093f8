#pragma once
// A server started in-process on a free loopback port, on a fresh database, with a clock the test moves.

#include <atomic>
#include <chrono>
#include <memory>

#include "backend/Server.h"
#include "tests/backend/TestClient.h"
#include "tests/backend/TestDatabase.h"

namespace testing_backend {

inline constexpr const char* kOperatorKey = "test-operator-key-7f3a";
inline constexpr int64_t kStartMs = 1'767'225'600'000;  // 2026-01-01T00:00:00Z

class TestServer {
 public:
  explicit TestServer(const std::string& kind) : db(kind) {
    settings.listenAddress = "127.0.0.1";
    settings.port = 0;
    settings.threads = 2;
    settings.operatorKey = kOperatorKey;
  }
  bool Start() {
    if (!db.available()) return false;
    settings.database = db.address();
    server = std::make_unique<backend::Server>(settings, [this] {
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs.load()));
    });
    server->Start();
    return true;
  }
  uint16_t port() const { return server->port(); }
  void Advance(std::chrono::milliseconds d) { nowMs += d.count(); }

  // Logs in a new player; returns (player id, ticket).
  std::pair<std::string, std::string> NewPlayer(TestClient& client, const std::string& customId) {
    auto r = client.Post("/Client/LoginWithCustomID", nlohmann::json{{"CustomId", customId}, {"CreateAccount", true}});
    return {r.data().at("PlayFabId"), r.data().at("SessionTicket")};
  }

  TestDatabase db;
  backend::Settings settings;
  std::atomic<int64_t> nowMs{kStartMs};
  std::unique_ptr<backend::Server> server;
};

}  // namespace testing_backend
