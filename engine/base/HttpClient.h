#pragma once
// The game's HTTP client on libcurl. Requests run on one worker thread; their completions reach the main
// thread through a MainThreadQueue, posted by BeginFrame, which the frame loop calls before draining the queue.
// Real-time delivery posts what has completed, in completion order. Deterministic delivery (headless runs,
// tests) waits in BeginFrame for every request made before it and posts them all in the order they were made.
// Redirects are followed up to HttpOptions::maxRedirects; TLS peers are always verified.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/HttpRequest.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

enum class HttpDelivery { RealTime, Deterministic };

class HttpClient {
 public:
  // The queue must outlive the client; what it still holds of the client's posts does nothing once it is gone.
  explicit HttpClient(MainThreadQueue& queue, HttpDelivery delivery = HttpDelivery::RealTime);
  ~HttpClient();  // cancels what is in flight and stops the worker; no callback runs afterwards
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestPtr Get(std::string url, HttpOptions options = {}, HttpCallback done = {});
  HttpRequestPtr Head(std::string url, HttpOptions options = {}, HttpCallback done = {});  // headers only
  HttpRequestPtr PostForm(std::string url, const HttpFields& fields, HttpOptions options = {},
                          HttpCallback done = {});  // application/x-www-form-urlencoded
  HttpRequestPtr PostMultipart(std::string url, const HttpFields& fields, const std::vector<HttpFile>& files,
                               HttpOptions options = {}, HttpCallback done = {});  // multipart/form-data
  HttpRequestPtr PostJson(std::string url, std::string jsonText, HttpOptions options = {},
                          HttpCallback done = {});  // application/json
  HttpRequestPtr PostJson(std::string url, const nlohmann::json& body, HttpOptions options = {},
                          HttpCallback done = {});
  // Streams the body into a temporary file beside `target` and renames it over `target` only after a 2xx
  // answer arrived in full; on any failure `target` is left as it was.
  HttpRequestPtr Download(std::string url, std::filesystem::path target, HttpDownloadCallbacks callbacks = {},
                          HttpOptions options = {}, HttpCallback done = {});

  // Stops a request: it is done at once, failed with "cancelled"; neither its callbacks nor its file follow.
  void Cancel(const HttpRequestPtr& request);

  // Start of each frame, before the queue drains: posts completions (and the latest download progress).
  void BeginFrame();

  HttpDelivery delivery() const;
  size_t pendingCount() const;  // requests made and not yet delivered or cancelled

  // Reaching a server at start: until some request gets an HTTP answer, every request made is cut to end by
  // `deadline`, so a server that cannot be reached is known at one time rather than after each try's own
  // time-out. Requests made after the first answer keep their own time-outs. nullopt lifts the deadline.
  void SetReachDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);
  bool reached() const;                      // a delivered request got an HTTP answer (any status)
  const std::string& unreachedWhy() const;  // the first transport failure delivered before that; else ""

 private:
  struct Impl;
  HttpRequestPtr Start(std::string method, std::string url, std::string body, std::string contentType,
                       std::filesystem::path target, HttpDownloadCallbacks callbacks, HttpOptions options,
                       HttpCallback done, bool isDownload);
  static void Deliver(HttpRequest& request, HttpResponse response, bool isDownload);
  static void MarkCancelled(HttpRequest& request);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
