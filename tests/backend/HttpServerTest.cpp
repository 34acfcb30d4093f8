// The HTTP layer's shutdown: Stop closes keep-alive connections at once (a client sees a closed connection,
// not a hang until its time-out), and an answer already being made is still delivered before the close; a
// handler's failure is answered and logged sparingly.

// The response parser of Boost 1.74 trips a false maybe-uninitialized warning when inlined here.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "backend/http/HttpServer.h"
#include "engine/base/Log.h"
#include "tests/backend/TestServer.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {
// Far longer than any prompt close; a request that hangs shows up as beast::error::timeout.
constexpr auto kClientTimeout = std::chrono::seconds(20);

// One raw keep-alive connection, so the test sees the exact way a request fails.
class KeepAliveClient {
 public:
  explicit KeepAliveClient(uint16_t port) : stream_(ioc_) {
    stream_.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }
  // The status, or the error that ended the exchange. Asynchronous, as the stream's time-out covers only that.
  std::pair<int, beast::error_code> Send(const std::string& path, const std::string& body) {
    http::request<http::string_body> req(http::verb::post, path, 11);
    req.set(http::field::host, "127.0.0.1");
    req.keep_alive(true);
    req.body() = body;
    req.prepare_payload();
    http::response<http::string_body> res;
    beast::error_code result;
    stream_.expires_after(kClientTimeout);
    http::async_write(stream_, req, [&](beast::error_code ec, size_t) {
      if (ec) {
        result = ec;
        return;
      }
      http::async_read(stream_, buffer_, res, [&](beast::error_code ec, size_t) { result = ec; });
    });
    ioc_.restart();
    ioc_.run();
    if (result) return {0, result};
    lastBody_ = res.body();
    return {res.result_int(), result};
  }
  const std::string& lastBody() const { return lastBody_; }

 private:
  asio::io_context ioc_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::string lastBody_;
};

// A closed connection, as opposed to a request left hanging.
void ExpectClosedConnection(const beast::error_code& ec) {
  EXPECT_TRUE(ec == http::error::end_of_stream || ec == asio::error::eof || ec == asio::error::connection_reset ||
              ec == asio::error::broken_pipe)
      << ec.message();
  EXPECT_NE(ec, beast::error::timeout);
}
}  // namespace

TEST(HttpServerStop, ClosesIdleKeepAliveConnectionsSoTheNextRequestFailsAtOnce) {
  testing_backend::TestServer server("sqlite");
  ASSERT_TRUE(server.Start());
  KeepAliveClient client(server.port());
  ASSERT_EQ(client.Send("/Client/GetTime", "{}").first, 401);  // an answer (no ticket): the connection works

  auto began = std::chrono::steady_clock::now();
  server.server->Stop();  // the Server object lives on: its destruction must not be what closes the socket
  auto [status, ec] = client.Send("/Client/GetTime", "{}");
  EXPECT_EQ(status, 0);
  ExpectClosedConnection(ec);
  EXPECT_LT(std::chrono::steady_clock::now() - began, kClientTimeout / 2);
  server.server->Stop();  // a second call is harmless
}

// While the answer is being made on the handler pool the connection waits on nothing in the I/O context:
// the stop must still write that answer before it closes.
TEST(HttpServerStop, FinishesTheAnswerInFlightThenCloses) {
  std::promise<void> entered, release;
  auto released = release.get_future().share();
  backend::HttpServer http({}, [&](const backend::HttpRequest& r) {
    if (r.target == "/slow") {
      entered.set_value();
      released.wait();
    }
    return backend::HttpResponse{200, std::string(r.target)};
  });
  http.Start();
  KeepAliveClient client(http.port());
  ASSERT_EQ(client.Send("/fast", "").first, 200);

  auto answer = std::async(std::launch::async, [&] { return client.Send("/slow", ""); });
  entered.get_future().wait();
  auto stopped = std::async(std::launch::async, [&] { http.Stop(); });
  release.set_value();
  auto [status, ec] = answer.get();
  EXPECT_EQ(status, 200) << ec.message();
  EXPECT_EQ(client.lastBody(), "/slow");
  stopped.get();
  auto [after, afterEc] = client.Send("/fast", "");
  EXPECT_EQ(after, 0);
  ExpectClosedConnection(afterEc);
}

TEST(HttpServerFailures, AHandlerThatThrowsAnswers500AndLogsAtMostALineASecond) {
  engine::LogCapture log;
  backend::HttpServer http({}, [](const backend::HttpRequest&) -> backend::HttpResponse {
    throw std::runtime_error("the handler broke");
  });
  http.Start();
  KeepAliveClient client(http.port());
  auto began = std::chrono::steady_clock::now();
  constexpr int kRequests = 20;
  for (int i = 0; i < kRequests; ++i) ASSERT_EQ(client.Send("/any", "").first, 500);
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count();
  http.Stop();
  size_t lines = log.Count("the handler broke");
  EXPECT_GE(lines, 1u);
  EXPECT_LE(lines, static_cast<size_t>(seconds) + 1);
}
