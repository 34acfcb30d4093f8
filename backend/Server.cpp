#include "backend/Server.h"

#include "backend/content/ContentHost.h"
#include "backend/http/HttpServer.h"
#include "backend/http/Router.h"
#include "backend/inventory/Inventory.h"
#include "backend/routes/Routes.h"
#include "backend/routes/Sessions.h"
#include "backend/storage/Storage.h"

namespace backend {

struct Server::Impl {
  Settings settings;
  Clock clock;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Sessions> sessions;
  std::unique_ptr<RouteContext> context;
  std::unique_ptr<ContentHost> content;
  Router router;
  std::unique_ptr<HttpServer> http;
};

Server::Server(Settings settings, Clock clock) : impl_(std::make_unique<Impl>()) {
  auto& m = *impl_;
  m.settings = std::move(settings);
  m.clock = clock ? std::move(clock) : SystemClock();
  m.storage = OpenStorage(m.settings.database, std::max(1, m.settings.threads));
  // ---- the catalogue file named by the settings is imported before the first request
  if (!m.settings.catalogFile.empty()) ImportCatalogFile(*m.storage, m.settings.catalogFile);
  m.sessions = std::make_unique<Sessions>(*m.storage, m.clock, m.settings.sessionLifetimeSeconds);
  m.context.reset(new RouteContext{*m.storage, m.settings, m.clock, *m.sessions});
  AddClientRoutes(m.router, *m.context);
  AddOperatorRoutes(m.router, *m.context);
  AddIdentityRoutes(m.router, *m.context);
  m.content = std::make_unique<ContentHost>(m.settings.contentDir);
  m.router.Prefix(ContentHost::kPrefix, [&m](const HttpRequest& r) { return m.content->Serve(r); });
  HttpOptions options;
  options.address = m.settings.listenAddress;
  options.port = m.settings.port;
  options.threads = m.settings.threads;
  options.maxBodyBytes = m.settings.maxBodyBytes;
  options.certFile = m.settings.tlsCertFile;
  options.keyFile = m.settings.tlsKeyFile;
  m.http = std::make_unique<HttpServer>(options, [&m](const HttpRequest& r) { return m.router.Dispatch(r); });
}

Server::~Server() { Stop(); }
void Server::Start() { impl_->http->Start(); }
void Server::Stop() { impl_->http->Stop(); }
uint16_t Server::port() const { return impl_->http->port(); }
Storage& Server::storage() { return *impl_->storage; }
const Settings& Server::settings() const { return impl_->settings; }

}  // namespace backend
