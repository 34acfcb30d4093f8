#pragma once
// One keep-alive HTTP connection to a server on this machine, for benchmarks that time whole requests.

// g++ 12 reports a false maybe-uninitialized inside Beast's parser once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#pragma GCC diagnostic pop

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace bench {

class LoopbackClient {
 public:
  using Response = boost::beast::http::response<boost::beast::http::string_body>;

  explicit LoopbackClient(uint16_t port) : stream_(ioc_) {
    stream_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  }
  ~LoopbackClient() { stream_.close(); }

  // POSTs `body`, with the session ticket when one is given, and reads the whole answer.
  Response Post(const std::string& path, const std::string& body, const std::string& ticket = "") {
    namespace http = boost::beast::http;
    http::request<http::string_body> req(http::verb::post, path, 11);
    req.set(http::field::host, "127.0.0.1");
    if (!ticket.empty()) req.set("X-Session-Ticket", ticket);
    req.body() = body;
    req.prepare_payload();
    http::write(stream_, req);
    boost::beast::flat_buffer buffer;
    Response res;
    http::read(stream_, buffer, res);
    return res;
  }

  // A new player's session ticket.
  std::string Login(const std::string& customId) {
    return nlohmann::json::parse(
        Post("/Client/LoginWithCustomID", nlohmann::json{{"CustomId", customId}, {"CreateAccount", true}}.dump())
            .body())["data"]["SessionTicket"];
  }

 private:
  boost::asio::io_context ioc_;
  boost::beast::tcp_stream stream_;
};

}  // namespace bench
