#pragma once
// Notices for the operators (purchases, testers' messages) posted to the chat service's incoming webhooks.
// Only the server holds the webhook addresses: each carries its secret token, so it never ships in the game.
// Routes only queue a notice and answer; one background thread posts them one at a time, so a slow or dead
// receiver holds up no request. The queue is bounded: a full one drops the notice and counts it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "backend/http/RateLimitedLog.h"

namespace backend {

enum class WebHookType { Purchase = 0, ToDev = 1 };
std::optional<WebHookType> WebHookTypeNamed(std::string_view name);  // "Purchase" or "ToDev"

struct NoticeSettings {
  std::string purchaseWebhookUrl;  // empty: purchase notices are dropped
  std::string toDevWebhookUrl;     // empty: messages to the developers are dropped
  size_t queueCapacity = 1024;
  std::chrono::milliseconds postTimeout{10'000};  // one post to a receiver, connection included
};

// An http:// or https:// address with a host: what a webhook setting must hold.
bool IsWebAddress(std::string_view text);

class OperatorNotices {
 public:
  explicit OperatorNotices(NoticeSettings settings);
  ~OperatorNotices();  // stops
  OperatorNotices(const OperatorNotices&) = delete;
  OperatorNotices& operator=(const OperatorNotices&) = delete;

  void Start();  // starts the posting thread
  void Stop();   // what is still queued is dropped, a post under way is cancelled; safe to call twice

  // Queues the message for its type's webhook. False when that type has no address or the queue is full
  // (then counted as dropped).
  bool Offer(WebHookType type, std::string message);

  uint64_t sent() const { return sent_.load(); }      // posts the receiver took
  uint64_t failed() const { return failed_.load(); }  // posts that failed, dropped without a retry
  uint64_t dropped() const { return dropped_.load(); }  // notices refused by a full queue

 private:
  struct Notice {
    WebHookType type;
    std::string message;
  };
  struct Poster;
  void Run();
  // Posts one form with the single field "content" = message and waits for it (or for Stop): true unless the
  // exchange failed or the receiver answered with a status of 400 or above. On the posting thread only.
  bool SendWebhook(Poster& poster, const std::string& address, const std::string& message);
  const std::string& AddressOf(WebHookType type) const;

  NoticeSettings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Notice> queue_;
  bool running_ = false;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
  std::atomic<uint64_t> sent_{0}, failed_{0}, dropped_{0};
  RateLimitedLog failures_;
};

}  // namespace backend
