/*
 * Passes notices from the threads that call Offer to one worker thread over a queue guarded by
 * mutex_. Run takes the oldest notice, releases the lock and lets SendWebhook drive the HTTP
 * client by hand until the post is done. wake_ serves both sides: it tells Run of new work and
 * cuts short its waits when Stop is called. The lock is not held during network work, so Offer
 * waits only for short queue steps.
 */
#include "backend/notices/OperatorNotices.h"

#include "engine/base/HttpClient.h"
#include "engine/base/MainThreadQueue.h"

namespace backend {

// The posting thread's HTTP client: its completions are delivered on that thread, never on a request's.
struct OperatorNotices::Poster {
  // Declared before the client, which is built on a reference to it: it must be constructed first
  // and destroyed last.
  engine::MainThreadQueue delivered;
  engine::HttpClient client{delivered};
};

std::optional<WebHookType> WebHookTypeNamed(std::string_view name) {
  if (name == "Purchase") return WebHookType::Purchase;
  if (name == "ToDev") return WebHookType::ToDev;
  return std::nullopt;
}

bool IsWebAddress(std::string_view text) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (text.substr(0, scheme.size()) != scheme) continue;
    std::string_view rest = text.substr(scheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
    // Unsigned, so bytes of 0x80 and above compare as large numbers and are refused along with
    // spaces and control characters.
    for (unsigned char ch : text)
      if (ch <= ' ' || ch >= 0x7f) return false;
    return true;
  }
  return false;
}

OperatorNotices::OperatorNotices(NoticeSettings settings) : settings_(std::move(settings)) {}

OperatorNotices::~OperatorNotices() { Stop(); }

void OperatorNotices::Start() {
  std::lock_guard lock(mutex_);
  if (running_) return;
  running_ = true;
  stopping_ = false;
  worker_ = std::thread([this] { Run(); });
}

void OperatorNotices::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    running_ = false;
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Joined with the lock released, since the worker needs mutex_ to see the flags and leave.
  worker_.join();
}

const std::string& OperatorNotices::AddressOf(WebHookType type) const {
  return type == WebHookType::ToDev ? settings_.toDevWebhookUrl : settings_.purchaseWebhookUrl;
}

bool OperatorNotices::Offer(WebHookType type, std::string message) {
  if (AddressOf(type).empty()) return false;
  {
    std::lock_guard lock(mutex_);
    // Counts waiting notices only; the one being posted has already left the queue.
    if (queue_.size() >= settings_.queueCapacity) {
      ++dropped_;
      return false;
    }
    queue_.push_back({type, std::move(message)});
  }
  wake_.notify_one();
  return true;
}

void OperatorNotices::Run() {
  Poster poster;
  for (;;) {
    Notice notice;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return !running_ || !queue_.empty(); });
      // Checked before the queue is read, so a stop wins over waiting notices.
      if (!running_) return;
      notice = std::move(queue_.front());
      queue_.pop_front();
    }
    bool ok = false;
    try {
      ok = SendWebhook(poster, AddressOf(notice.type), notice.message);
    } catch (const std::exception& e) {
      // An exception leaving the thread's function would end the process. Here ok stays false and
      // the notice counts as failed.
      failures_.Error("operator notice", e.what());
    }
    ++(ok ? sent_ : failed_);
  }
}

bool OperatorNotices::SendWebhook(Poster& poster, const std::string& address, const std::string& message) {
  engine::HttpOptions options;
  options.connectTimeout = settings_.postTimeout;
  options.timeout = settings_.postTimeout;
  options.maxRedirects = 0;
  options.maxBodyBytes = 64 * 1024;
  options.secretPath = true;
  auto request = poster.client.PostForm(address, {{"content", message}}, options);
  std::unique_lock lock(mutex_);
  while (!request->isDone()) {
    if (stopping_) {
      poster.client.Cancel(request);
      return false;
    }
    lock.unlock();
    poster.client.BeginFrame();
    poster.delivered.Drain();
    lock.lock();
    // Offer's notifications arrive here too. The predicate ignores them, and none is lost because
    // Run looks at the queue before it sleeps.
    if (!request->isDone()) wake_.wait_for(lock, std::chrono::milliseconds(2), [this] { return stopping_.load(); });
  }
  const auto& answer = request->response();
  if (answer.transportFailed() || answer.httpError()) {
    // The address carries the webhook's secret: the line names only what went wrong.
    std::string why = answer.transportFailed() ? answer.transportError
                                               : "the receiver answered HTTP " + std::to_string(answer.status);
    // A transport error may quote the address. The empty check matters because find("") matches at
    // once each time and the loop would not end.
    for (size_t at; !address.empty() && (at = why.find(address)) != std::string::npos;) why.replace(at, address.size(), "the webhook");
    failures_.Error("operator notice", why);
    return false;
  }
  return true;
}

}  // namespace backend
