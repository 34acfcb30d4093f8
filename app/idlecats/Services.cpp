#include "app/idlecats/Services.h"

#include "engine/base/Crypto.h"


#include <chrono>

#include "backend/Server.h"
#include "backend/ranking/RankingJob.h"
#include "engine/assets/AssetSystem.h"
#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/ObscuredPrefsRestorer.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "platform/SignInStandIn.h"
#include "platform/StoreStandIn.h"
#include "server/GameDataSyncManager.h"
#include "server/StartupManager.h"

using namespace engine;

namespace {
std::string RandomKey() { return engine::RandomHex(32); }

}  // namespace

// The routine host's handle of the start-up, so it can be stopped when the services go first.
struct Services::Host {
  Ref<CoroutineRunner> runner;
  Coroutine routine;
};

std::unique_ptr<Services> Services::Create(const ServicesOptions& options, Runtime& runtime, std::string& error) {
  std::unique_ptr<Services> s(new Services());
  s->runtime_ = &runtime;
  s->host_ = std::make_unique<Host>();
  try {
    if (!PlayerPrefs::HasStore()) {
      s->store_ = std::make_unique<PreferenceStore>((options.dataDir / "prefs.sqlite").string());
      PlayerPrefs::Use(s->store_.get());
    }
  } catch (const std::exception& e) {
    error = std::string("cannot open the local store: ") + e.what();
    return nullptr;
  }

  if (options.server.empty()) {
    backend::Settings settings;
    settings.listenAddress = "127.0.0.1";
    settings.port = 0;
    settings.threads = 2;
    settings.database = (options.dataDir / "idlecats-server.db").string();
    settings.contentDir = options.contentDir.string();
    settings.operatorKey = RandomKey();  // for this run only; never shown
    // ---- the item catalogue ships with the content and is imported at every start
    if (auto catalog = options.contentDir / "server" / "GameCatalog.json"; std::filesystem::exists(catalog))
      settings.catalogFile = catalog.string();
#ifdef IDLECATS_DEV_TOOLS
    settings.devUploadFolder = (options.dataDir / "screenshots").string();  // the developer panel's uploads
#endif
    backend::Clock clock;
    if (options.headless) {
      // Headless server time starts at the given UTC and moves with the game's clock, so seeded runs see the same times.
      ClockSource* source = &runtime.clock();
      const int64_t startMs = options.headlessStartMs;
      clock = [source, startMs] {
        auto since = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(source->Seconds()));
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(startMs) + since);
      };
    }
    try {
      s->server_ = std::make_unique<backend::Server>(std::move(settings), clock);
      s->server_->Start();
    } catch (const std::exception& e) {
      error = std::string("cannot start the embedded server: ") + e.what();
      return nullptr;
    }
    s->serverUrl_ = "http://127.0.0.1:" + std::to_string(s->server_->port());
  } else {
    s->serverUrl_ = options.server;
    while (!s->serverUrl_.empty() && s->serverUrl_.back() == '/') s->serverUrl_.pop_back();
  }

  s->http_ = std::make_unique<HttpClient>(runtime.mainThread(),
                                          options.headless ? HttpDelivery::Deterministic : HttpDelivery::RealTime);
  HttpClient* http = s->http_.get();
  s->frameHook_ = runtime.AddHook(Phase::FrameStart, [http] { http->BeginFrame(); });
  if (backend::Server* server = s->server_.get()) {
    // The embedded server ranks its players at start and every 600 s of its clock (the game's, headless), so
    // the ranking lists fill within an hour's play and a seeded run sees the same lists.
    ClockSource* source = &runtime.clock();
    s->rankingHook_ = runtime.AddHook(Phase::FrameStart, [server, source, next = -1.0]() mutable {
      const double now = source->Seconds();
      if (next >= 0 && now < next) return;
      next = now + kRankingJobSeconds;
      try {
        server->rankingJob().Run();
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("ranking job failed: ") + e.what());
      }
    });
  }

  AssetSystemOptions assetOptions;
  assetOptions.cacheDir = options.dataDir / "content";
  assetOptions.io = options.headless ? IoMode::Inline : IoMode::Threaded;
  assetOptions.http = http;
  s->assets_ = std::make_unique<AssetSystem>(std::move(assetOptions), runtime.mainThread());

  PlayFab::PlayFabSettings::serverUrl = s->serverUrl_;
  PlayFab::PlayFabSettings::http = http;
  GameDataSyncManager::InstallRestorerFetch();
  // ---- the title: where its content comes from, and the device's stand-in sign-in account
  StartupManager::remoteBaseAddress = s->serverUrl_ + "/Content/";
  StartupManager::failedServerTries = 0;
  PlayFab::SignInStandIn::accountFile = options.dataDir / "signin-account";
  StoreStandIn::ordersFile = options.dataDir / "store-orders.json";
  return s;
}

Services::~Services() {
  if (Runtime::current() == runtime_) {
    if (CoroutineRunner* runner = host_->runner.get(); runner && host_->routine.IsRunning())
      runner->StopCoroutine(host_->routine);
    runtime_->RemoveHook(frameHook_);
    if (rankingHook_) runtime_->RemoveHook(rankingHook_);
  }
  ObscuredPrefsRestorer::fetchUserData = nullptr;
  PlayFab::PlayFabSettings::http = nullptr;
  PlayFab::PlayFabSettings::serverUrl.clear();
  PlayFab::PlayFabClientAPI::ForgetAllCredentials();
  PlayFab::SignInStandIn::accountFile.clear();
  StoreStandIn::ordersFile.clear();
  assets_.reset();
  http_.reset();
  if (server_) server_->Stop();
  server_.reset();
  if (store_) PlayerPrefs::Use(nullptr);
}

void Services::Begin() {
  CoroutineRunner* runner = CoroutineRunner::Instance();
  host_->runner = runner;
  host_->routine = runner->RunCoroutineAndWait(IeStartServices());
}

Routine Services::IeStartServices() {
  // The save layer's list of touched keys lives for the whole run: the title's login already saves through it.
  // The catalogue and the login are the title scene's.
  if (!ObscuredPrefsMonitor::Instance()) {
    GameObject* monitor = GameObject::Create("ObscuredPrefsMonitor");
    monitor->AddComponent<ObscuredPrefsMonitor>();
    GameObject::DontDestroyOnLoad(monitor);
  }
  started_ = true;
  co_return;
}
