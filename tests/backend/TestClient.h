#pragma once
// A blocking HTTP client for the server tests: one keep-alive connection, JSON in and out.

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_backend {

struct Reply {
  int status = 0;
  nlohmann::json json;  // discarded when the body is not JSON
  std::string body;
  std::string contentLength;  // the Content-Length header as sent
  std::string retryAfter;     // the Retry-After header, when sent
  const nlohmann::json& data() const { return json.at("data"); }
  int errorCode() const { return json.value("errorCode", 0); }
  std::string error() const { return json.value("error", ""); }
};

class TestClient {
 public:
  explicit TestClient(uint16_t port) : port_(port) {}

  Reply Post(const std::string& path, const std::string& body, const std::string& ticket = "",
             const std::vector<std::pair<std::string, std::string>>& headers = {}, const char* method = "POST") {
    namespace http = boost::beast::http;
    Connect();
    http::request<http::string_body> req(http::string_to_verb(method), path, 11);
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "application/json");
    if (!ticket.empty()) req.set("X-Session-Ticket", ticket);
    for (auto& [k, v] : headers) req.set(k, v);
    req.body() = body;
    req.prepare_payload();
    req.keep_alive(true);
    boost::beast::error_code ec;
    http::write(*stream_, req, ec);
    if (ec) return Retry(path, body, ticket, headers, method);
    return ReadReply(req.method() == http::verb::head);
  }
  Reply Post(const std::string& path, const nlohmann::json& body, const std::string& ticket = "") {
    return Post(path, body.dump(), ticket);
  }

  // Sends raw bytes, ends the sending side and reads one answer (status 0 when the server closes without one).
  Reply Raw(const std::string& bytes) {
    Connect();
    boost::beast::error_code ec;
    boost::asio::write(stream_->socket(), boost::asio::buffer(bytes), ec);
    if (!ec) stream_->socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
    if (ec) {
      stream_.reset();
      return {};
    }
    return ReadReply();
  }

  void Close() { stream_.reset(); }

 private:
  Reply Retry(const std::string& path, const std::string& body, const std::string& ticket,
              const std::vector<std::pair<std::string, std::string>>& headers, const char* method) {
    stream_.reset();
    if (retried_) return {};
    retried_ = true;
    Reply r = Post(path, body, ticket, headers, method);
    retried_ = false;
    return r;
  }
  void Connect() {
    if (stream_) return;
    stream_.emplace(ioc_);
    stream_->connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_));
  }
  Reply ReadReply(bool head = false);  // in TestClient.cpp; a HEAD answer has no body whatever its length says

  uint16_t port_;
  boost::asio::io_context ioc_;
  std::optional<boost::beast::tcp_stream> stream_;
  boost::beast::flat_buffer buffer_;
  bool retried_ = false;
};

}  // namespace testing_backend
