/*
 * Builds the backend from its settings and ties its lifetime together. The constructor opens
 * storage, creates the services over it, and registers their routes on one router; the HTTP server
 * hands each request to that router. Route handlers share a context whose service pointers are
 * filled in as the services are built. Nothing listens until Start, which also launches the
 * periodic ranking job, the notices and a thread that purges expired sessions. Stop closes the
 * listener before it ends the notices and joins that thread.
 */
#include "backend/Server.h"

#include "backend/chat/ChatRoom.h"
#include "backend/content/ContentHost.h"
#include "backend/http/HttpServer.h"
#include "backend/http/RateLimitedLog.h"
#include "backend/http/Router.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/ranking/RankingJob.h"
#include "backend/inventory/Inventory.h"
#include "backend/notices/OperatorNotices.h"
#include "backend/routes/Routes.h"
#include "backend/routes/Sessions.h"
#include "backend/storage/Storage.h"
#include "engine/base/LargeBlocks.h"


#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace backend {

namespace {
ChatSettings ChatSettingsOf(const Settings& s) {
  ChatSettings chat;
  chat.linesPerSecond = s.chatLinesPerSecond;
  chat.linesPerMinute = s.chatLinesPerMinute;
  chat.historyLines = s.chatHistoryLines;
  return chat;
}

// The list the game ships as "BadWord"; without one nothing is starred.
engine::BadWordFilter ChatBadWords(const std::string& contentDir) {
  // Without this test the path would become the relative "server/BadWord.txt" and be looked up in
  // the working directory.
  if (contentDir.empty()) return {};
  std::ifstream in(std::filesystem::path(contentDir) / "server" / "BadWord.txt", std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return engine::BadWordFilter(text.str());
}
}  // namespace

// Members are destroyed in reverse order, so the listener goes before the router and services its
// handler uses, and storage outlives the services built over it. Keep a new member below whatever
// it refers to.
struct Server::Impl {
  Settings settings;
  Clock clock;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Sessions> sessions;
  std::unique_ptr<RouteContext> context;
  // ---- statistics and leaderboards
  std::unique_ptr<Leaderboards> leaderboards;
  std::unique_ptr<RankingJob> rankingJob;
  std::unique_ptr<ContentHost> content;
  std::unique_ptr<ChatRoom> chat;
  std::unique_ptr<OperatorNotices> notices;
  Router router;
  std::unique_ptr<HttpServer> http;
  // ---- expired sessions, purged in the background while the server runs
  std::thread purger;
  std::mutex purgeMutex;
  std::condition_variable purgeWake;
  bool purging = false;

  void PurgeLoop() {
    std::unique_lock lock(purgeMutex);
    while (purging) {
      // The wait returns the predicate's value: true means Stop cleared the flag, so the loop ends
      // at once; false means the full period passed, 600 seconds by default, and a purge is due.
      if (purgeWake.wait_for(lock, std::chrono::seconds(settings.sessionPurgeSeconds), [this] { return !purging; }))
        break;
      // The purge runs unlocked so that Stop can take the mutex and clear the flag meanwhile; the
      // loop condition then sees it after relocking.
      lock.unlock();
      // An exception leaving a thread's function would terminate the whole process, so a failed
      // purge is logged and tried again next period.
      try {
        sessions->PurgeExpired();
      } catch (const std::exception& e) {
        purgeFailures.Error("session purge", e.what());
      }
      lock.lock();
    }
  }
  RateLimitedLog purgeFailures;
};

Server::Server(Settings settings, Clock clock) : impl_(std::make_unique<Impl>()) {
  auto& m = *impl_;
  m.settings = std::move(settings);
  // An empty std::function throws when called, so a caller that passes one gets the system clock.
  m.clock = clock ? std::move(clock) : SystemClock();
  m.storage = OpenStorage(m.settings.database, std::max(1, m.settings.threads), m.settings.acceptEmptyDatabaseFile);
  // ---- the catalogue file named by the settings is imported before the first request
  if (!m.settings.catalogFile.empty()) ImportCatalogFile(*m.storage, m.settings.catalogFile);
  m.sessions = std::make_unique<Sessions>(
      *m.storage, m.clock, m.settings.sessionLifetimeSeconds,
      LoginLimits{m.settings.loginsPerMinutePerAddress, m.settings.accountCreationsPerMinutePerAddress});
  // The service pointers of the context are set further down, each once its object exists.
  // Requests arrive only after Start, by which time they are all in place.
  m.context.reset(new RouteContext{*m.storage, m.settings, m.clock, *m.sessions});
  AddClientRoutes(m.router, *m.context);
  AddOperatorRoutes(m.router, *m.context);
  // ---- statistics and leaderboards: the boards are built from the database before any request is served
  m.leaderboards = std::make_unique<Leaderboards>(*m.storage, m.settings.ranking.statistics);
  m.leaderboards->Start();
  m.rankingJob = std::make_unique<RankingJob>(*m.storage, *m.leaderboards, m.settings.ranking, m.clock);
  m.context->leaderboards = m.leaderboards.get();
  m.context->rankingJob = m.rankingJob.get();
  AddStatisticsRoutes(m.router, *m.context);
  AddIdentityRoutes(m.router, *m.context);
  AddStoreRoutes(m.router, *m.context);
  m.chat = std::make_unique<ChatRoom>(*m.storage, ChatSettingsOf(m.settings), ChatBadWords(m.settings.contentDir));
  m.context->chat = m.chat.get();
  AddChatRoutes(m.router, *m.context);
  NoticeSettings notices;
  notices.purchaseWebhookUrl = m.settings.purchaseWebhookUrl;
  notices.toDevWebhookUrl = m.settings.toDevWebhookUrl;
  m.notices = std::make_unique<OperatorNotices>(std::move(notices));
  m.context->notices = m.notices.get();
  AddNoticeRoutes(m.router, *m.context);
  if (!m.settings.devUploadFolder.empty()) AddDevRoutes(m.router, *m.context);
  m.content = std::make_unique<ContentHost>(m.settings.contentDir);
  // Capturing m by reference works because it names the heap-allocated Impl, whose address stays
  // the same for the server's life.
  m.router.Prefix(ContentHost::kPrefix, [&m](const HttpRequest& r) { return m.content->Serve(r); });
  HttpOptions options;
  options.address = m.settings.listenAddress;
  options.port = m.settings.port;
  options.threads = m.settings.threads;
  options.maxBodyBytes = m.settings.maxBodyBytes;
  options.smallBodyBytes = m.settings.smallBodyBytes;
  // Only whole saves and operator documents need megabytes; every other body stays small.
  options.largeBodyTargets = {"/Client/UpdateUserData", "/Server/UpdateUserData", "/Server/SetTitleData"};
  // Same condition as the route's registration above, so the larger limit exists only together
  // with the route.
  if (!m.settings.devUploadFolder.empty()) options.largeBodyTargets.push_back("/Dev/UploadScreenshot");
  options.maxConnections = m.settings.maxConnections;
  options.inFlightBudgetBytes = m.settings.inFlightBudgetBytes;
  options.inFlightAddressShare = m.settings.inFlightAddressShare;
  options.certFile = m.settings.tlsCertFile;
  options.keyFile = m.settings.tlsKeyFile;
  m.http = std::make_unique<HttpServer>(options, [&m](const HttpRequest& r) { return m.router.Dispatch(r); });
}

Server::~Server() { Stop(); }
void Server::Start() {
  // Request bodies and answers of megabytes come and go: memory follows what is in flight, not what once was.
  engine::MapLargeBlocksFrom(1024 * 1024);
  auto& m = *impl_;
  // The listener starts first: if it throws, neither the ranking job, the notices nor the purge
  // thread has been started.
  m.http->Start();
  m.rankingJob->StartPeriodic();
  m.notices->Start();
  // Assigning to a thread that is still joinable terminates the process, so a second Start keeps
  // the running purger. The flag needs no lock here because no purge thread exists yet.
  if (!m.purger.joinable()) {
    m.purging = true;
    m.purger = std::thread([&m] { m.PurgeLoop(); });
  }
}
void Server::Stop() {
  auto& m = *impl_;
  m.http->Stop();
  m.notices->Stop();
  {
    // Clearing the flag under the mutex keeps the purger from missing the wake-up between testing
    // its predicate and going to sleep.
    std::lock_guard lock(m.purgeMutex);
    m.purging = false;
  }
  m.purgeWake.notify_all();
  // Waits for a purge in progress to finish. The joinable test lets Stop run twice, as when the
  // destructor follows an explicit call, or without any Start.
  if (m.purger.joinable()) m.purger.join();
}
uint16_t Server::port() const { return impl_->http->port(); }
Storage& Server::storage() { return *impl_->storage; }
Leaderboards& Server::leaderboards() { return *impl_->leaderboards; }
RankingJob& Server::rankingJob() { return *impl_->rankingJob; }
const Settings& Server::settings() const { return impl_->settings; }

}  // namespace backend
