#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for tests. Routes are lambdas keyed by method and path.
// One thread accepts and each connection gets its own thread, so a handler may block (on a flag) without
// stalling the others. Flags are how tests and handlers meet: the server raises "received <path>" when a
// request arrives and "sent <path>" once its answer is written; tests raise their own. Stop (or the
// destructor) wakes every waiting handler, closes every connection and joins every thread.

// g++ 12 reports a false maybe-uninitialized inside Beast's parser once inlined into our code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#pragma GCC diagnostic pop

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test {

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;  // "GET", "POST", "HEAD", ...
    std::string target;  // path and query as sent
    std::string path;
    std::string query;                          // after '?', empty when none
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string header(const std::string& lowerName) const {
      auto it = headers.find(lowerName);
      return it == headers.end() ? std::string() : it->second;
    }
  };
  struct Response {
    unsigned status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // for HEAD only its length is sent, as Content-Length
  };
  using Handler = std::function<Response(const Request&)>;

  LoopbackHttpServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    port_ = acceptor_.local_endpoint().port();
    acceptThread_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Adds or replaces the handler of method + path; unknown routes answer 404.
  void Route(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[{std::move(method), std::move(path)}] = std::move(handler);
  }

  unsigned short port() const { return port_; }
  std::string Url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
  }

  void Raise(const std::string& flag) {  // any thread
    {
      std::lock_guard lock(mutex_);
      flags_.insert(flag);
    }
    changed_.notify_all();
  }
  // Blocks until the flag is raised (true), or the server stops or the limit passes (false).
  bool WaitFor(const std::string& flag, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return stopping_ || flags_.count(flag) > 0; });
    return flags_.count(flag) > 0;
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    changed_.notify_all();
    // A connection of our own wakes the blocking accept, which then sees the stop.
    {
      boost::asio::io_context io;
      boost::asio::ip::tcp::socket waker(io);
      boost::system::error_code ec;
      waker.connect({boost::asio::ip::make_address("127.0.0.1"), port_}, ec);
    }
    acceptThread_.join();
    {
      std::lock_guard lock(mutex_);
      for (auto& socket : sockets_) {
        boost::system::error_code ec;
        if (socket->is_open()) socket->shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
      }
    }
    for (auto& t : connectionThreads_) t.join();
  }

 private:
  using Socket = boost::asio::ip::tcp::socket;

  void AcceptLoop() {
    for (;;) {
      auto socket = std::make_shared<Socket>(io_);
      boost::system::error_code ec;
      acceptor_.accept(*socket, ec);
      std::lock_guard lock(mutex_);
      if (stopping_ || ec) break;
      sockets_.push_back(socket);
      connectionThreads_.emplace_back([this, socket] { Serve(*socket); });
    }
    boost::system::error_code ignored;
    acceptor_.close(ignored);
  }

  void Serve(Socket& socket) {
    namespace http = boost::beast::http;
    boost::beast::flat_buffer buffer;
    for (;;) {
      http::request<http::string_body> req;
      boost::system::error_code ec;
      http::read(socket, buffer, req, ec);
      if (ec) break;

      Request in;
      in.method = std::string(req.method_string());
      in.target = std::string(req.target());
      size_t q = in.target.find('?');
      in.path = in.target.substr(0, q);
      if (q != std::string::npos) in.query = in.target.substr(q + 1);
      for (const auto& field : req) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        in.headers[name] = std::string(field.value());
      }
      in.body = req.body();
      Raise("received " + in.path);

      Handler handler;
      {
        std::lock_guard lock(mutex_);
        auto it = routes_.find({in.method, in.path});
        if (it != routes_.end()) handler = it->second;
      }
      Response out = handler ? handler(in) : Response{404, {}, "not found"};

      http::response<http::string_body> res;
      res.version(req.version());
      res.result(out.status);
      for (const auto& [name, value] : out.headers) res.set(name, value);
      res.body() = std::move(out.body);
      res.keep_alive(req.keep_alive());
      res.prepare_payload();
      if (req.method() == http::verb::head) {
        http::response_serializer<http::string_body> serializer(res);
        http::write_header(socket, serializer, ec);
      } else {
        http::write(socket, res, ec);
      }
      Raise("sent " + in.path);
      if (ec || !res.keep_alive()) break;
    }
    std::lock_guard lock(mutex_);
    boost::system::error_code ignored;
    socket.shutdown(Socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  unsigned short port_ = 0;
  std::thread acceptThread_;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::set<std::string> flags_;
  std::map<std::pair<std::string, std::string>, Handler> routes_;
  std::vector<std::shared_ptr<Socket>> sockets_;
  std::vector<std::thread> connectionThreads_;
};

}  // namespace test
