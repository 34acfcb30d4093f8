#pragma once
// An asynchronous HTTP/1.1 server (plain or TLS) with keep-alive on a few threads. It knows nothing of the
// operations: every complete request goes to one handler, which answers it on a pool of handler threads (a
// handler may block on the database; the I/O threads never wait for it).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

struct HttpRequest {
  std::string_view method;  // "POST", "GET", ...
  std::string_view target;  // path and query as sent
  std::string_view body;
  std::function<std::string_view(std::string_view)> header;  // a header's value, empty when absent
  std::string_view peer;  // the client's IP address as text, as the socket sees it
};

struct HttpResponse {
  HttpResponse() = default;
  HttpResponse(int status, std::string body) : status(status), body(std::move(body)) {}  // with the JSON type

  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;  // beside the content type (Retry-After, ...)
  std::optional<uint64_t> contentLength;  // HEAD: the length a GET would send (the body is never sent for HEAD)
  std::shared_ptr<const void> hold;  // kept until the answer is written or dropped (a slot of AnswerSlots)
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

struct HttpOptions {
  std::string address = "127.0.0.1";
  uint16_t port = 0;  // 0: a free port, read back with port()
  int threads = 4;          // I/O threads: sockets, parsing, writing answers
  int handlerThreads = 32;  // handlers at once: as many commits as this can share one sync of the disk
  size_t maxBodyBytes = 8 * 1024 * 1024;  // the body limit of the targets in largeBodyTargets
  size_t smallBodyBytes = 256 * 1024;     // the body limit of every other target
  std::vector<std::string> largeBodyTargets;
  int maxConnections = 4096;  // beyond it the oldest idle connection is closed, or the new one refused;
                              // lowered at start by EffectiveConnectionCap (logged once when it is)
  std::chrono::milliseconds headerTimeout{15'000};  // from a request's first byte to the end of its header
  size_t inFlightBudgetBytes = 256 * 1024 * 1024;  // request bodies and answers held at once; past it: 503
  // The part of the budget one client address may hold (never less than one largest body). The last
  // InFlightReserveBytes of the budget take only small bodies.
  double inFlightAddressShare = 0.25;
  std::string certFile;  // TLS when both are set
  std::string keyFile;
};

// The part of the in-flight budget kept for small requests: room for this many small bodies at once.
inline constexpr size_t InFlightReserveBytes(size_t smallBodyBytes) { return 16 * smallBodyBytes; }

// The connection cap that holds at an open-files limit of `fileLimit` descriptors (0: no limit): the smaller of
// `maxConnections` and what the limit leaves after the server's own files (database, log, listener, a margin).
// At that cap the oldest idle connection makes room while descriptors are still free, so a new client is
// accepted instead of meeting EMFILE.
int EffectiveConnectionCap(int maxConnections, uint64_t fileLimit);

class HttpServer {
 public:
  HttpServer(HttpOptions options, HttpHandler handler);
  ~HttpServer();  // stops
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void Start();           // binds and starts the threads; throws std::runtime_error when it cannot listen
  void Stop();            // closes every connection and joins the threads; safe to call twice
  uint16_t port() const;  // the bound port

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
