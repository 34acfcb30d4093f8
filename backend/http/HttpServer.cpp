#include "backend/http/HttpServer.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backend/ApiError.h"
#include "backend/http/RateLimitedLog.h"
#include "engine/base/Log.h"

// Sections: connection registry (what Stop closes), connection (read, answer, write, close), server.

namespace backend {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
constexpr auto kIdleTimeout = std::chrono::seconds(60);   // a kept connection waiting for its next request
constexpr auto kBodyTimeout = std::chrono::seconds(60);   // the body, once the header is in
constexpr auto kWriteTimeout = std::chrono::seconds(30);
constexpr unsigned kHeaderLimit = 16 * 1024;
// After the descriptors ran out, the accept waits this long before trying again, instead of spinning.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(50);
// How long Stop lets answers in flight finish before it cuts their sockets.
constexpr auto kStopGrace = std::chrono::seconds(5);
constexpr auto kCutGrace = std::chrono::seconds(1);

// ---- connection registry ----------------------------------------------------------------------------------

class ConnectionBase {
 public:
  virtual ~ConnectionBase() = default;
  // Since when the connection has waited for a request's whole header (idle, or its header still arriving);
  // 0 while a request past its header is read or answered. At the cap the longest waiting makes room, so
  // neither idle sockets nor headers sent a byte at a time hold a connection from a client that sends its own.
  std::atomic<int64_t> waitingSinceNs{0};
  // On the connection's strand: closes an idle connection at once and one with an answer in flight after
  // that answer; `cut` closes the socket whatever it is doing.
  virtual void Shutdown(bool cut) = 0;
};

// Every open connection, so that Stop can close the idle ones instead of leaving them to the I/O context.
class Registry {
 public:
  explicit Registry(int maxConnections) : max_(static_cast<size_t>(std::max(1, maxConnections))) {}

  // False once stopping, or when the cap is reached and every connection is busy with a request: the caller
  // drops the new socket. At the cap the connection waiting the longest is closed to make room, so sockets held
  // open by one client, idle or dripping a header, can never lock the others out.
  bool Add(const std::shared_ptr<ConnectionBase>& c) {
    std::shared_ptr<ConnectionBase> evict;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      if (live_.size() >= max_) {
        evict = LongestWaitingLocked();
        if (!evict) return false;
        live_.erase(evict.get());
      }
      live_[c.get()] = c;
    }
    if (evict) evict->Shutdown(true);
    return true;
  }
  // Closes the connection waiting the longest, if any (the descriptors ran out); true when one was closed.
  bool CloseLongestWaiting() {
    std::shared_ptr<ConnectionBase> evict;
    {
      std::lock_guard lock(mutex_);
      evict = LongestWaitingLocked();
      if (evict) live_.erase(evict.get());
    }
    if (evict) evict->Shutdown(true);
    return evict != nullptr;
  }
  void Remove(ConnectionBase* c) {
    std::lock_guard lock(mutex_);
    live_.erase(c);
    if (live_.empty()) drained_.notify_all();
  }
  // Refuses new connections from now on and asks every open one to close; true when all closed in time.
  bool ShutdownAll(bool cut, std::chrono::steady_clock::duration grace) {
    std::vector<std::shared_ptr<ConnectionBase>> open;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (auto& [raw, weak] : live_)
        if (auto c = weak.lock()) open.push_back(std::move(c));
    }
    for (auto& c : open) c->Shutdown(cut);
    open.clear();  // the connections' own handlers hold them from here
    std::unique_lock lock(mutex_);
    return drained_.wait_for(lock, grace, [this] { return live_.empty(); });
  }

 private:
  std::shared_ptr<ConnectionBase> LongestWaitingLocked() {
    std::shared_ptr<ConnectionBase> oldest;
    int64_t since = 0;
    for (auto& [raw, weak] : live_) {
      auto c = weak.lock();
      if (!c) continue;  // being destroyed
      int64_t s = c->waitingSinceNs.load(std::memory_order_relaxed);
      if (s == 0 || (oldest && s >= since)) continue;
      oldest = std::move(c), since = s;
    }
    return oldest;
  }

  std::mutex mutex_;
  std::condition_variable drained_;
  std::unordered_map<ConnectionBase*, std::weak_ptr<ConnectionBase>> live_;
  size_t max_;
  bool stopping_ = false;
};

// Bytes of request bodies and answers held at once over all connections. One address holds at most its
// share, and the last `reserve` bytes go only to small requests (a login, a statistic), so slow uploads from
// one address can hold neither the whole budget nor the room the other addresses' small requests need.
class Budget {
 public:
  Budget(size_t limit, size_t perAddress, size_t reserve) : limit_(limit), perAddress_(perAddress), reserve_(reserve) {}
  bool TryTake(const std::string& address, size_t bytes, bool small) {
    std::lock_guard lock(mutex_);
    size_t ceiling = small ? limit_ : limit_ - reserve_;
    size_t& mine = byAddress_[address];
    if (bytes > perAddress_ - std::min(mine, perAddress_) || bytes > ceiling - std::min(held_, ceiling)) {
      if (mine == 0) byAddress_.erase(address);
      return false;
    }
    mine += bytes;
    held_ += bytes;
    return true;
  }
  void Take(const std::string& address, size_t bytes) {  // an answer already made
    std::lock_guard lock(mutex_);
    byAddress_[address] += bytes;
    held_ += bytes;
  }
  void Give(const std::string& address, size_t bytes) {
    std::lock_guard lock(mutex_);
    auto it = byAddress_.find(address);
    if (it == byAddress_.end()) return;
    it->second -= std::min(it->second, bytes);
    held_ -= std::min(held_, bytes);
    if (it->second == 0) byAddress_.erase(it);
  }

 private:
  std::mutex mutex_;
  const size_t limit_, perAddress_, reserve_;
  size_t held_ = 0;
  std::unordered_map<std::string, size_t> byAddress_;
};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// ---- connection -------------------------------------------------------------------------------------------

template <class Stream>
class Connection final : public ConnectionBase, public std::enable_shared_from_this<Connection<Stream>> {
 public:
  template <class... Args>
  Connection(const HttpOptions& options, const HttpHandler& handler, asio::thread_pool& handlers, Registry& registry,
             Budget& budget, RateLimitedLog& failures, Args&&... args)
      : options_(options),
        handler_(handler),
        handlers_(handlers),
        registry_(registry),
        budget_(budget),
        failures_(failures),
        stream_(std::forward<Args>(args)...) {
    beast::error_code ec;
    auto remote = beast::get_lowest_layer(stream_).socket().remote_endpoint(ec);
    if (!ec) peer_ = remote.address().to_string();
    waitingSinceNs.store(NowNs(), std::memory_order_relaxed);  // a TLS handshake waits on the client too
  }
  ~Connection() override {
    GiveBack();
    registry_.Remove(this);
  }

  void Shutdown(bool cut) override {
    asio::dispatch(stream_.get_executor(), [self = this->shared_from_this(), cut] {
      self->stopping_ = true;
      beast::error_code ec;
      if (cut)
        beast::get_lowest_layer(self->stream_).socket().close(ec);
      else if (!self->busy_)
        beast::get_lowest_layer(self->stream_).socket().cancel(ec);  // the pending read or handshake ends
    });
  }

  void Run() {
    if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
      asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Connection::Read, this->shared_from_this()));
    } else {
      beast::get_lowest_layer(stream_).expires_after(kWriteTimeout);
      stream_.async_handshake(asio::ssl::stream_base::server,
                              [self = this->shared_from_this()](beast::error_code ec) {
                                if (!ec && !self->stopping_) self->Read();
                              });
    }
  }

 private:
  // A request is read in three waits: its first bytes (as long as a kept connection may idle), its header
  // (a short deadline, so a slow sender cannot hold a connection), then its body once the route's limit and
  // the memory budget admit it.
  void Read() {
    if (stopping_) return Close();
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // The parser checks a Content-Length against its body limit as soon as the header is in, before the
    // route is known: the largest limit of any route here (its own default of 1 MB refused every larger save),
    // the route's own once the header is read.
    parser_->body_limit(std::max(options_.maxBodyBytes, options_.smallBodyBytes));
    waitingSinceNs.store(NowNs(), std::memory_order_relaxed);
    if (buffer_.size() > 0) return ReadHeader();
    beast::get_lowest_layer(stream_).expires_after(kIdleTimeout);
    stream_.async_read_some(buffer_.prepare(4096), [self = this->shared_from_this()](beast::error_code ec, size_t n) {
      if (ec) return self->OnRead(ec, 0);
      self->buffer_.commit(n);
      self->ReadHeader();
    });
  }

  void ReadHeader() {
    beast::get_lowest_layer(stream_).expires_after(options_.headerTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            beast::bind_front_handler(&Connection::OnHeader, this->shared_from_this()));
  }

  void OnHeader(beast::error_code ec, size_t) {
    waitingSinceNs.store(0, std::memory_order_relaxed);
    if (ec) return OnRead(ec, 0);
    auto& req = parser_->get();
    std::string_view target(req.target().data(), req.target().size());
    if (auto q = target.find('?'); q != std::string_view::npos) target = target.substr(0, q);
    size_t limit = options_.smallBodyBytes;
    for (const auto& t : options_.largeBodyTargets)
      if (target == t) limit = options_.maxBodyBytes;
    auto length = parser_->content_length();
    if (length && *length > limit) return OnRead(http::error::body_limit, 0);
    parser_->body_limit(limit);
    // What the body may hold is taken from the budget before it is read; a chunked body takes its limit.
    size_t want = length ? static_cast<size_t>(*length) : (parser_->chunked() ? limit : 0);
    if (want > 0) {
      if (!budget_.TryTake(peer_, want, want <= options_.smallBodyBytes))
        return Reply(HttpResponse{503, ErrorBody(ErrorCode::ServerBusy, "the server is busy; try again shortly")},
                     req.version(), true);
      held_ += want;
    }
    beast::get_lowest_layer(stream_).expires_after(kBodyTimeout);
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Connection::OnRead, this->shared_from_this()));
  }

  void GiveBack() {
    if (held_) budget_.Give(peer_, held_);
    held_ = 0;
  }

  void OnRead(beast::error_code ec, size_t) {
    if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == beast::error::timeout ||
        ec == asio::error::operation_aborted || ec == asio::error::connection_reset)
      return Close();
    if (ec == http::error::body_limit) {
      return Reply(HttpResponse{413, ErrorBody(ErrorCode::RequestTooLarge, "the request body is too large")}, 11,
                   true);
    }
    if (ec) {
      if (ec.category() == http::make_error_code(http::error::bad_target).category() && ec != http::error::partial_message)
        return Reply(HttpResponse{400, ErrorBody(ErrorCode::MalformedRequest, "the HTTP request could not be read")},
                     11, true);
      return Close();
    }
    busy_ = true;
    // Handlers may wait on the database (a commit waits for the disk, a large save takes its time): they run
    // on the handler pool, so the I/O threads go on reading and writing every other connection meanwhile.
    // Nothing else touches the request until its answer is back on the connection's strand.
    // While the handler runs the connection waits on nothing in the I/O context; the work guard keeps that
    // context running (a stop drains it, and would otherwise end its threads) until the answer is queued.
    asio::post(handlers_, [self = this->shared_from_this(), work = asio::make_work_guard(stream_.get_executor())] {
      HttpResponse out = self->Handle();
      asio::dispatch(self->stream_.get_executor(),
                     [self, out = std::move(out)]() mutable { self->Answer(std::move(out)); });
    });
  }

  HttpResponse Handle() {
    auto& req = parser_->get();
    HttpRequest in;
    in.method = std::string_view(req.method_string().data(), req.method_string().size());
    in.target = std::string_view(req.target().data(), req.target().size());
    in.body = req.body();
    in.peer = peer_;
    in.header = [&req](std::string_view name) -> std::string_view {
      auto it = req.find(beast::string_view(name.data(), name.size()));
      return it == req.end() ? std::string_view() : std::string_view(it->value().data(), it->value().size());
    };
    try {
      return handler_(in);
    } catch (const std::exception& e) {
      failures_.Error("request failed", e.what());
      return HttpResponse{500, ErrorBody(ErrorCode::InternalError, "the server failed to answer")};
    }
  }

  void Answer(HttpResponse out) {
    auto& req = parser_->get();
    GiveBack();  // the body is done with; the answer is held instead
    budget_.Take(peer_, out.body.size());
    held_ = out.body.size();
    Reply(std::move(out), req.version(), !req.keep_alive(), req.method() == http::verb::head);
  }

  void Reply(HttpResponse out, unsigned version, bool close, bool head = false) {
    busy_ = true;
    close = close || stopping_;
    if (head) {
      // The header a GET would carry, Content-Length included, and no body.
      auto res = std::make_shared<http::response<http::empty_body>>(static_cast<http::status>(out.status), version);
      res->set(http::field::content_type, out.contentType);
      for (const auto& [name, value] : out.headers) res->set(name, value);
      res->keep_alive(!close);
      res->content_length(out.contentLength.value_or(out.body.size()));
      return Write(std::move(res), close, std::move(out.hold));
    }
    auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(out.status), version);
    res->set(http::field::content_type, out.contentType);
    for (const auto& [name, value] : out.headers) res->set(name, value);
    res->keep_alive(!close);
    res->body() = std::move(out.body);
    res->prepare_payload();
    Write(std::move(res), close, std::move(out.hold));
  }

  template <class Response>
  void Write(std::shared_ptr<Response> res, bool close, std::shared_ptr<const void> hold) {
    beast::get_lowest_layer(stream_).expires_after(kWriteTimeout);
    http::async_write(stream_, *res, [self = this->shared_from_this(), res, close, hold = std::move(hold)](
                                         beast::error_code ec, size_t) mutable {
      hold.reset();
      self->busy_ = false;
      self->GiveBack();
      if (ec || close || self->stopping_) return self->Close();
      self->Read();
    });
  }

  void Close() {
    beast::error_code ec;
    if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
      stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    } else {
      beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
      stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
    }
  }

  const HttpOptions& options_;
  const HttpHandler& handler_;
  asio::thread_pool& handlers_;
  Registry& registry_;
  Budget& budget_;
  RateLimitedLog& failures_;  // a handler that throws: at most a line a second
  std::string peer_;
  size_t held_ = 0;  // bytes this connection holds of the budget
  Stream stream_;
  bool busy_ = false;      // between a complete request and the end of its answer's write
  bool stopping_ = false;  // the server is stopping: no further request is read
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};
}  // namespace

// ---- server -----------------------------------------------------------------------------------------------

struct HttpServer::Impl {
  // Declared so that the I/O context (and the connections it still holds) goes before what they refer to.
  HttpOptions options;
  HttpHandler handler;
  std::optional<asio::ssl::context> tls;
  std::optional<Registry> registry;
  std::optional<Budget> budget;
  RateLimitedLog failures;
  std::optional<asio::thread_pool> handlers;  // where requests are answered (see Connection::OnRead)
  asio::io_context ioc;
  tcp::acceptor acceptor{asio::make_strand(ioc)};  // its own strand: Stop closes it beside a pending accept
  std::vector<std::thread> threads;
  uint16_t port = 0;
  bool running = false;

  asio::steady_timer backoff{acceptor.get_executor()};

  void Accept() {
    acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
      if (ec == asio::error::no_descriptors || ec.value() == ENFILE || ec == asio::error::no_buffer_space ||
          ec == asio::error::no_memory) {
        // Out of descriptors: free one held by a waiting connection and try again; with none to free, wait a
        // moment instead of spinning on the error.
        // (The freed descriptor is closed on its own strand: a short pause lets that happen first.)
        backoff.expires_after(registry->CloseLongestWaiting() ? std::chrono::milliseconds(2) : kAcceptBackoff);
        backoff.async_wait([this](beast::error_code wait) {
          if (!wait && acceptor.is_open()) Accept();
        });
        return;
      }
      if (!ec) {
        socket.set_option(tcp::no_delay(true), ec);
        if (tls)
          Open(std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(
              options, handler, *handlers, *registry, *budget, failures, std::move(socket), *tls));
        else
          Open(std::make_shared<Connection<beast::tcp_stream>>(options, handler, *handlers, *registry, *budget,
                                                               failures, std::move(socket)));
      }
      Accept();
    });
  }
  template <class C>
  void Open(const std::shared_ptr<C>& c) {
    if (registry->Add(c)) c->Run();  // else dropped here, which closes the socket
  }
};

namespace {
// Descriptors kept for everything but client connections: the database's files (with its journal), the
// listener, the I/O context's own, the log, the content files being read, and a margin.
constexpr uint64_t kReservedDescriptors = 32;
}  // namespace

int EffectiveConnectionCap(int maxConnections, uint64_t fileLimit) {
  const uint64_t wanted = static_cast<uint64_t>(std::max(1, maxConnections));
  if (fileLimit == 0) return static_cast<int>(wanted);
  // A limit too small for the whole reserve still leaves half of it to clients.
  const uint64_t room = fileLimit > 2 * kReservedDescriptors ? fileLimit - kReservedDescriptors : fileLimit / 2;
  return static_cast<int>(std::min(wanted, std::max<uint64_t>(1, room)));
}

HttpServer::HttpServer(HttpOptions options, HttpHandler handler) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->handler = std::move(handler);
  rlimit files{};
  const uint64_t fileLimit = getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY
                                 ? 0
                                 : static_cast<uint64_t>(files.rlim_cur);
  const int cap = EffectiveConnectionCap(impl_->options.maxConnections, fileLimit);
  if (cap < impl_->options.maxConnections)
    engine::Log::Info("connections capped at " + std::to_string(cap) + " by the open-files limit " +
                      std::to_string(fileLimit));
  impl_->registry.emplace(cap);
  const HttpOptions& o = impl_->options;
  // The reserve never leaves less than one largest body for the large ones; an address may always hold one.
  size_t reserve = std::min(InFlightReserveBytes(o.smallBodyBytes),
                            o.inFlightBudgetBytes - std::min(o.inFlightBudgetBytes, o.maxBodyBytes));
  size_t share = static_cast<size_t>(static_cast<double>(o.inFlightBudgetBytes) * o.inFlightAddressShare);
  share = std::clamp(share, std::min(o.maxBodyBytes, o.inFlightBudgetBytes - reserve), o.inFlightBudgetBytes - reserve);
  impl_->budget.emplace(o.inFlightBudgetBytes, share, reserve);
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
  auto& m = *impl_;
  if (!m.options.certFile.empty() || !m.options.keyFile.empty()) {
    m.tls.emplace(asio::ssl::context::tls_server);
    m.tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                       asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    beast::error_code ec;
    m.tls->use_certificate_chain_file(m.options.certFile, ec);
    if (ec) throw std::runtime_error("cannot read the TLS certificate " + m.options.certFile);
    m.tls->use_private_key_file(m.options.keyFile, asio::ssl::context::pem, ec);
    if (ec) throw std::runtime_error("cannot read the TLS key " + m.options.keyFile);
  }
  beast::error_code ec;
  auto address = asio::ip::make_address(m.options.address, ec);
  if (ec) throw std::runtime_error("cannot listen: bad address " + m.options.address);
  tcp::endpoint endpoint(address, m.options.port);
  m.acceptor.open(endpoint.protocol(), ec);
  if (!ec) m.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) m.acceptor.bind(endpoint, ec);
  if (!ec) m.acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec)
    throw std::runtime_error("cannot listen on " + m.options.address + ":" + std::to_string(m.options.port) + ": " +
                             ec.message());
  m.port = m.acceptor.local_endpoint().port();
  m.running = true;
  m.handlers.emplace(static_cast<size_t>(std::max(1, m.options.handlerThreads)));
  m.Accept();
  for (int i = 0; i < std::max(1, m.options.threads); ++i) m.threads.emplace_back([&m] { m.ioc.run(); });
}

void HttpServer::Stop() {
  auto& m = *impl_;
  if (!m.running) return;
  m.running = false;
  asio::post(m.acceptor.get_executor(), [&m] {
    beast::error_code ec;
    m.acceptor.close(ec);
  });
  // Idle connections close now, answers in flight finish first; whatever is still open after the grace
  // (a client that does not read its answer) is cut. Then the threads run out of work.
  asio::post(m.acceptor.get_executor(), [&m] { m.backoff.cancel(); });
  if (!m.registry->ShutdownAll(false, kStopGrace)) m.registry->ShutdownAll(true, kCutGrace);
  m.ioc.stop();
  for (auto& t : m.threads) t.join();
  m.threads.clear();
  m.handlers->join();  // a handler still running finishes; its answer goes nowhere
  m.handlers.reset();
  beast::error_code ec;
  m.acceptor.close(ec);
}

uint16_t HttpServer::port() const { return impl_->port; }

}  // namespace backend
