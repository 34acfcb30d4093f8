// The response parser of Boost 1.74 trips a false maybe-uninitialized warning when inlined here.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "tests/backend/TestClient.h"

namespace testing_backend {

Reply TestClient::ReadReply(bool head) {
  namespace http = boost::beast::http;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  // A reply to HEAD may state a Content-Length yet has no body; without this the read would wait
  // for one.
  parser.skip(head);
  boost::beast::error_code ec;
  stream_->expires_after(std::chrono::seconds(30));
  http::read(*stream_, buffer_, parser, ec);
  if (ec) {
    stream_.reset();
    // Bytes left from a broken reply would otherwise be parsed as the start of the next one.
    buffer_.clear();
    return {};
  }
  auto res = parser.release();
  Reply r;
  r.status = static_cast<int>(res.result_int());
  r.body = res.body();
  if (auto it = res.find(http::field::content_length); it != res.end()) r.contentLength = std::string(it->value());
  if (auto it = res.find(http::field::retry_after); it != res.end()) r.retryAfter = std::string(it->value());
  // With exceptions off, a body that is not JSON yields a discarded value instead of throwing.
  r.json = nlohmann::json::parse(r.body, nullptr, false);
  if (!res.keep_alive()) stream_.reset();
  return r;
}

}  // namespace testing_backend
