#pragma once
// The game's clients against the server in-process on the shipped catalogue: a fresh device logged in as a
// guest, the player record and the mail box made, HTTP answers delivered in the frame loop.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "backend/Server.h"
#include "backend/storage/Storage.h"
#include "engine/base/HttpClient.h"
#include "foundation/CoroutineRunner.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "foundation/TimeManager.h"
#include "rewards/PlayFabInventory.h"
#include "server/PlayFabLogin.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/platform/InProcessServer.h"

class EmbeddedServerFixture : public GameDeviceFixture {
 protected:
  static constexpr int64_t kStartMs = 1'767'225'600'000;  // 2026-01-01T00:00:00Z

  void SetUp() override {
    using namespace PlayFab;
    GameDeviceFixture::SetUp();
    server_ = testing_client::StartServer(
        dir_,
        [ms = serverMs_] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms->load())); },
        [this](backend::Settings& s) {
          s.catalogFile = std::string(IDLECATS_SOURCE_DIR) + "/content/server/GameCatalog.json";
          s.contentDir = std::string(IDLECATS_SOURCE_DIR) + "/content";  // the rows content-bound grants pay
          Configure(s);
        });
    client_ = std::make_unique<testing_client::ClientWiring>(*rt_, *server_);
    bool done = false;
    PlayFabClientAPI::LoginWithCustomID(
        {"util-device", true, std::nullopt},
        [this, &done](const LoginResult& r) {
          playerId_ = r.PlayFabId;
          done = true;
        },
        [&done](const PlayFabError&) { done = true; });
    for (int i = 0; i < 50 && !done; ++i) rt_->Tick();
    ASSERT_FALSE(playerId_.empty());
    engine::GameObject::Create("PlayFabLogin")->AddComponent<PlayFabLogin>()->playfabId = playerId_;
    inventory_ = engine::GameObject::Create("PlayFabInventory")->AddComponent<PlayFabInventory>();
  }
  void TearDown() override {
    client_.reset();
    GameDeviceFixture::TearDown();
    server_.reset();
  }
  virtual void Configure(backend::Settings&) {}  // a test's own server settings
  // The game clock asks this server for its time, as the game's composition wires it (the test clears it).
  static void UseServerClock() {
    TimeManager::SetServerTimeSource([](std::function<void(TimeManager::ServerTimeAnswer)> answer) {
      auto shared = std::make_shared<std::function<void(TimeManager::ServerTimeAnswer)>>(std::move(answer));
      PlayFab::PlayFabClientAPI::GetTime(
          {}, [shared](const PlayFab::GetTimeResult& r) { (*shared)({r.Time, {}}); },
          [shared](const PlayFab::PlayFabError& e) { (*shared)({std::nullopt, e.GenerateErrorReport()}); });
    });
  }
  // Runs a routine on the shared host until it ends.
  void Run(engine::Routine routine) {
    bool ended = false;
    CoroutineRunner::Instance()->RunCoroutineWithCallback(std::move(routine), [&ended] { ended = true; });
    for (int i = 0; i < 100 && !ended; ++i) rt_->Tick();
    ASSERT_TRUE(ended);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick();
  }
  // Writes or removes the player's server data as an operator would, keys the server keeps from clients too.
  void PutOnServer(const std::string& key, const std::string& value) {
    server_->storage().UpdateUserData(playerId_, {{key, value}}, {}, "Private", serverMs_->load(), 1 << 30);
  }
  void DropOnServer(const std::string& key) {
    server_->storage().UpdateUserData(playerId_, {}, {key}, "Private", serverMs_->load(), 1 << 30);
  }
  // Mails of that description in the refetched mail box.
  int MailCount(const std::string& desc) {
    inventory_->ReGetUserInventory();
    Frames(20);
    int n = 0;
    for (const MyInvenData& mail : inventory_->MyInvenData) n += mail.GoodsDesc == desc;
    return n;
  }
  std::string Stored(const std::string& key) {
    auto records = server_->storage().GetUserData(playerId_, {key});
    return records.empty() ? std::string("<missing>") : records[0].value;
  }

  // The server's clock: kStartMs until a test moves it.
  std::shared_ptr<std::atomic<int64_t>> serverMs_ = std::make_shared<std::atomic<int64_t>>(kStartMs);
  std::unique_ptr<backend::Server> server_;
  std::unique_ptr<testing_client::ClientWiring> client_;
  std::string playerId_;
  PlayFabInventory* inventory_ = nullptr;
};

