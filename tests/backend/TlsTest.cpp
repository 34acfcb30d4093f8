// HTTPS: with a certificate and key configured the server speaks TLS, and a client that trusts the
// certificate logs in over it.
// The response parser of Boost 1.74 trips a false maybe-uninitialized warning when inlined here.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <gtest/gtest.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <cstdlib>

#include "tests/backend/TestServer.h"

using namespace testing_backend;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = boost::asio::ssl;

TEST(Tls, LoginWorksOverHttps) {
  TestServer server("sqlite");
  auto cert = (server.db.dir() / "cert.pem").string(), key = (server.db.dir() / "key.pem").string();
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1"
                    " -days 1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
  server.settings.tlsCertFile = cert;
  server.settings.tlsKeyFile = key;
  ASSERT_TRUE(server.Start());

  boost::asio::io_context ioc;
  ssl::context ctx(ssl::context::tls_client);
  ctx.load_verify_file(cert);
  ctx.set_verify_mode(ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(ioc, ctx);
  beast::get_lowest_layer(stream).connect(
      boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server.port()));
  stream.handshake(ssl::stream_base::client);

  http::request<http::string_body> req(http::verb::post, "/Client/LoginWithCustomID", 11);
  req.set(http::field::host, "127.0.0.1");
  req.body() = R"({"CustomId":"tls-player","CreateAccount":true})";
  req.prepare_payload();
  http::write(stream, req);
  beast::flat_buffer buffer;
  http::response<http::string_body> res;
  http::read(stream, buffer, res);
  EXPECT_EQ(res.result_int(), 200u) << res.body();
  auto body = nlohmann::json::parse(res.body());
  EXPECT_TRUE(body["data"]["NewlyCreated"].get<bool>());

  // A plain HTTP request to the TLS port gets no answer in clear.
  TestClient plain(server.port());
  EXPECT_EQ(plain.Post("/Client/GetTime", std::string("{}")).status, 0);
}
