#pragma once
// A stand-in for the chat service's incoming webhooks, on a free loopback port.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "backend/http/FormFields.h"
#include "backend/http/HttpServer.h"

namespace testing_backend {

// A chat service's webhook: records what each path received; while held, answers nothing until released.
class WebhookReceiver {
 public:
  WebhookReceiver() : http_(Options(), [this](const backend::HttpRequest& r) { return Take(r); }) { http_.Start(); }
  ~WebhookReceiver() {
    Release();
    http_.Stop();
  }
  std::string Address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(http_.port()) + path; }
  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  void AnswerWith(int status) { status_ = status; }
  // The "content" fields received so far on that path, after waiting up to 5 s for at least `count`.
  std::vector<std::string> Contents(const std::string& path, size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return Seen(path).size() >= count; });
    return Seen(path);
  }
  size_t arrived() {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  static backend::HttpOptions Options() {
    backend::HttpOptions o;
    o.threads = 1;
    return o;
  }
  backend::HttpResponse Take(const backend::HttpRequest& r) {
    std::unique_lock lock(mutex_);
    auto fields = backend::ParseFormFields(r.body);
    const std::string* content = fields ? backend::FindField(*fields, "content") : nullptr;
    received_.push_back({std::string(r.target), content ? *content : "<no content field>"});
    changed_.notify_all();
    changed_.wait(lock, [this] { return !held_; });
    return backend::HttpResponse(status_, "ok");
  }
  std::vector<std::string> Seen(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& [target, content] : received_)
      if (target == path) out.push_back(content);
    return out;
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  std::atomic<int> status_{200};
  std::vector<std::pair<std::string, std::string>> received_;
  backend::HttpServer http_;
};

}  // namespace testing_backend
