#pragma once
// The game's services at start-up: the local store, the back end (the embedded server on a loopback port,
// or a running one), the HTTP client with its frame hook and the asset system. The title scene loads the
// content catalogue and logs in; the app opens it once IeStartServices has ended.

#include <filesystem>
#include <memory>
#include <string>

#include "app/idlecats/Options.h"
#include "engine/core/Routine.h"

namespace backend {
class Server;
}
namespace engine {
class AssetSystem;
class HttpClient;
class PreferenceStore;
class Runtime;
}  // namespace engine

struct ServicesOptions {
  std::string server;                  // address of a running idlecats-server; empty: start one in-process
  std::filesystem::path dataDir;       // the player's data folder (store, server database, content cache)
  std::filesystem::path contentDir;    // the content the embedded server hosts
  bool headless = true;                // deterministic HTTP delivery, and the server on the game's clock
  int64_t headlessStartMs = AppOptions::kDefaultStartTimeMs;  // the server's UTC at a headless run's first frame
};

class Services {
 public:
  // Sets everything up short of talking to the server; null with `error` (one line) when something cannot start.
  static std::unique_ptr<Services> Create(const ServicesOptions& options, engine::Runtime& runtime, std::string& error);
  ~Services();  // before the runtime: stops the routine, the hook, the client and the embedded server
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The run-long save-layer monitor; ends at once.
  engine::Routine IeStartServices();
  void Begin();                   // runs IeStartServices on the routine host
  bool isStarted() const { return started_; }  // IeStartServices has ended

  const std::string& serverUrl() const { return serverUrl_; }
  engine::AssetSystem& assets() { return *assets_; }
  engine::HttpClient& http() { return *http_; }
  backend::Server* embeddedServer() { return server_.get(); }  // none with --server
  static constexpr double kRankingJobSeconds = 600;  // between the embedded server's ranking runs

 private:
  Services() = default;
  engine::Runtime* runtime_ = nullptr;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<backend::Server> server_;
  std::unique_ptr<engine::HttpClient> http_;
  std::unique_ptr<engine::AssetSystem> assets_;
  std::string serverUrl_;
  int frameHook_ = 0;
  int rankingHook_ = 0;  // the embedded server's ranking job
  bool started_ = false;
  struct Host;
  std::unique_ptr<Host> host_;
};
