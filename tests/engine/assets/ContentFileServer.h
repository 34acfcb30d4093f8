/*
 * Runs an asynchronous server on one background thread while the test thread starts it, reads its
 * counters and picks files to cut. The constructor binds and listens before it returns, so url()
 * can be used at once. Accept starts one Serve coroutine per connection, and Serve answers
 * requests in a loop until the client leaves, declines keep-alive or asks for a cut file. The
 * request counts and the cut list are shared by both threads and guarded by one mutex.
 */
#pragma once
// A loopback HTTP file server for content tests and benchmarks: serves the files of one folder on
// 127.0.0.1 (GET only, keep-alive), counts requests per path, and can cut a chosen file short.

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace engine::testing {

class ContentFileServer {
 public:
  explicit ContentFileServer(std::filesystem::path root) : root_(std::move(root)), acceptor_(io_) {
    namespace asio = boost::asio;
    // Port 0 lets the system choose a free port, so servers can run side by side; the real number
    // is read back after binding.
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    // Queued before the thread starts, because run() returns at once when the context has no work.
    asio::co_spawn(io_, Accept(), asio::detached);
    thread_ = std::thread([this] { io_.run(); });
  }
  ~ContentFileServer() {
    // Accept never finishes by itself, so the context must be stopped before the join or the join
    // would wait forever.
    io_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int Requests(const std::string& target) {  // e.g. "/demo/a.txt"
    std::lock_guard lock(mutex_);
    return requests_[target];
  }
  void CutShort(const std::string& target) {  // announces the full length, sends half, closes
    std::lock_guard lock(mutex_);
    cutShort_.insert(target);
  }

 private:
  using tcp = boost::asio::ip::tcp;
  template <class T>
  using awaitable = boost::asio::awaitable<T>;

  awaitable<void> Accept() {
    for (;;) {
      tcp::socket socket = co_await acceptor_.async_accept(boost::asio::use_awaitable);
      boost::asio::co_spawn(io_, Serve(std::move(socket)), boost::asio::detached);
    }
  }

  static std::string Decode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      // Needs both hex digits inside the text: "%20" at the very end still decodes, while a lone
      // "%2" is copied as it stands.
      if (s[i] == '%' && i + 2 < s.size()) {
        out.push_back(static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(s[i]);
      }
    }
    return out;
  }

  awaitable<void> Serve(tcp::socket socket) {
    namespace http = boost::beast::http;
    boost::beast::flat_buffer buffer;
    try {
      for (;;) {
        http::request<http::empty_body> req;
        co_await http::async_read(socket, buffer, req, boost::asio::use_awaitable);
        std::string target = Decode(std::string(req.target()));
        bool cut;
        {
          // Counted before the file is looked up, so requests that end in 404 count too. The block
          // releases the lock before the next co_await, so the coroutine never suspends while
          // holding it.
          std::lock_guard lock(mutex_);
          ++requests_[target];
          cut = cutShort_.count(target) > 0;
        }
        // The leading slash must go, since joining an absolute path would replace root_ instead of
        // extending it.
        std::filesystem::path file = root_ / target.substr(1);
        boost::beast::error_code ec;
        http::file_body::value_type body;
        if (target.find("..") == std::string::npos && std::filesystem::is_regular_file(file))
          body.open(file.c_str(), boost::beast::file_mode::scan, ec);
        if (!body.is_open() || ec) {
          http::response<http::string_body> res{http::status::not_found, req.version()};
          res.body() = "not found";
          res.prepare_payload();
          co_await http::async_write(socket, res, boost::asio::use_awaitable);
          continue;
        }
        if (cut) {
          // The header is written by hand because prepare_payload would announce the real length.
          // A 300-byte file is announced as 300, but 150 bytes follow before the shutdown.
          std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
          std::string half(body.size() / 2, '\0');
          body.file().read(half.data(), half.size(), ec);
          co_await boost::asio::async_write(socket, boost::asio::buffer(head + half), boost::asio::use_awaitable);
          socket.shutdown(tcp::socket::shutdown_both, ec);
          co_return;
        }
        http::response<http::file_body> res{http::status::ok, req.version(), std::move(body)};
        res.set(http::field::content_type, "application/octet-stream");
        res.prepare_payload();
        res.keep_alive(req.keep_alive());
        co_await http::async_write(socket, res, boost::asio::use_awaitable);
        if (!req.keep_alive()) co_return;
      }
    } catch (const std::exception&) {
      // The client went away: end this connection.
    }
  }

  std::filesystem::path root_;
  boost::asio::io_context io_;
  tcp::acceptor acceptor_;
  unsigned short port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, int> requests_;
  std::set<std::string> cutShort_;
};

}  // namespace engine::testing
