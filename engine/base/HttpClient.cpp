// The HTTP client. Sections:
//   1. State shared by the main thread and the worker
//   2. The worker: one curl multi handle on one thread
//   3. The client on the main thread: starting, cancelling, delivering, shutting down
#include "engine/base/HttpClient.h"

#include "engine/base/Crypto.h"

#include <curl/curl.h>

#include <cerrno>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kDefaultTimeout{30'000};
constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
// Beyond its own time-out a request gets this much longer before a deterministic frame stops waiting.
constexpr std::chrono::milliseconds kWaitGrace{2'000};

// ---- 1. State shared by the main thread and the worker ----

enum class AbortReason { Cancelled, TimedOut };

// What the worker needs to run one request; the main thread hands it over and never touches it again.
struct TransferSpec {
  uint64_t seq = 0;
  std::string method;
  std::string url;
  std::string body;
  std::string contentType;
  bool isDownload = false;
  std::filesystem::path target;
  HttpOptions options;
};

// Written by the worker, read by the main thread, both under Shared::mutex.
struct Outcome {
  bool finished = false;
  HttpResponse response;
  bool progressChanged = false;
  uint64_t received = 0;
  std::optional<uint64_t> total;
  double bytesPerSecond = 0;
};

struct Shared {
  std::mutex mutex;
  std::condition_variable finished;  // an outcome finished
  std::vector<std::pair<std::unique_ptr<TransferSpec>, std::shared_ptr<Outcome>>> incoming;
  std::vector<std::pair<uint64_t, AbortReason>> aborts;
  std::vector<uint64_t> completed;  // in the order they finished
  bool stopping = false;
  CURLM* multi = nullptr;  // created and cleaned up on the main thread; wakeup is safe from any thread
};

void OnceGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only the host goes into log lines: paths and queries may carry tokens.
// "host/path" of an address for log lines: never its query, which may carry a ticket.
std::string HostAndPathOf(const std::string& url, bool withPath = true) {
  std::string where = "(bad address)";
  if (CURLU* u = curl_url()) {
    char* host = nullptr;
    char* path = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      where = host;
      if (curl_url_get(u, CURLUPART_PATH, &path, 0) == CURLUE_OK && withPath &&
          std::string_view(path) != "/")
        where += path;
    }
    curl_free(host);
    curl_free(path);
    curl_url_cleanup(u);
  }
  return where;
}

// ---- 2. The worker: one curl multi handle on one thread ----

class Worker {
 public:
  explicit Worker(Shared& shared) : shared_(shared) {}
  void Run();

 private:
  struct Transfer {
    Shared* shared = nullptr;
    std::unique_ptr<TransferSpec> spec;
    std::shared_ptr<Outcome> outcome;
    CURL* easy = nullptr;
    bool added = false;
    curl_slist* headers = nullptr;
    std::FILE* file = nullptr;
    std::filesystem::path tempPath;  // cleared once renamed into place
    HttpResponse response;
    bool writeFailed = false;
    int writeErrno = 0;
    uint64_t received = 0;  // body bytes so far
    bool tooLarge = false;  // the body passed options.maxBodyBytes
    curl_off_t lastReported = -1;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer();
    bool Setup();
    void DiscardTemporaryFile();  // a failed download's partial file
  };

  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);
  static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t);

  void Begin(std::unique_ptr<TransferSpec> spec, std::shared_ptr<Outcome> outcome);
  void Finish(Transfer& transfer, CURLcode code);
  void Abort(uint64_t seq, AbortReason reason);
  void Publish(Transfer& transfer, HttpResponse response);

  Shared& shared_;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

Worker::Transfer::~Transfer() {
  if (easy) {
    if (added) curl_multi_remove_handle(shared->multi, easy);
    curl_easy_cleanup(easy);
  }
  if (headers) curl_slist_free_all(headers);
  if (file) std::fclose(file);
  if (!tempPath.empty()) {
    std::error_code ignored;
    std::filesystem::remove(tempPath, ignored);
  }
}

void Worker::Transfer::DiscardTemporaryFile() {
  if (file) {
    std::fclose(file);
    file = nullptr;
  }
  if (!tempPath.empty()) {
    std::error_code ignored;
    std::filesystem::remove(tempPath, ignored);
    tempPath.clear();
  }
}

bool Worker::Transfer::Setup() {
  easy = curl_easy_init();
  if (!easy) {
    response.transportError = "could not start the request";
    return false;
  }
  const TransferSpec& s = *spec;
  if (s.isDownload && s.target.empty()) {
    response.transportError = "no download file given";
    return false;
  }
  if (s.isDownload) {
    // A unique file beside the target, so the rename stays on one file system and never clobbers another's.
    std::string name = s.target.string() + ".part-XXXXXX";
    int fd = mkstemp(name.data());
    if (fd < 0 || !(file = fdopen(fd, "wb"))) {
      if (fd >= 0) {
        close(fd);
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
      }
      response.transportError = "could not create the download file";
      return false;
    }
    tempPath = name;
  }
  curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.options.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(s.options.timeout.count()));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, s.options.maxRedirects)));
  if (s.options.maxBodyBytes > 0)  // refuses an announced larger body before reading it
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.options.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (s.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (s.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
  }
  auto addHeader = [this](const std::string& line) { headers = curl_slist_append(headers, line.c_str()); };
  if (!s.contentType.empty()) addHeader("Content-Type: " + s.contentType);
  for (const auto& h : s.options.headers)
    addHeader(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);  // "Name;" sends an empty value
  if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (file) {
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  }
  return true;
}

size_t Worker::OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  t.received += n;
  if (uint64_t max = t.spec->options.maxBodyBytes; max > 0 && t.received > max) {
    t.tooLarge = true;
    return 0;  // stops the transfer: a server that never ends its body cannot fill the memory
  }
  if (t.file) {
    errno = 0;
    if (std::fwrite(data, 1, n, t.file) != n) {
      t.writeFailed = true;
      t.writeErrno = errno;
      return 0;  // makes curl stop with a write error
    }
  } else {
    t.response.body.append(data, n);
  }
  return n;
}

size_t Worker::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    t.response.headers.clear();  // a new answer (after a redirect or a 100): only the last one's headers count
    return n;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return n;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  t.response.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
  return n;
}

int Worker::OnProgress(void* user, curl_off_t, curl_off_t dlNow, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (dlNow == t.lastReported) return 0;
  t.lastReported = dlNow;
  curl_off_t length = -1;
  curl_off_t speed = 0;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  curl_easy_getinfo(t.easy, CURLINFO_SPEED_DOWNLOAD_T, &speed);
  std::lock_guard lock(t.shared->mutex);
  Outcome& o = *t.outcome;
  o.progressChanged = true;
  o.received = static_cast<uint64_t>(dlNow);
  o.total = length >= 0 ? std::optional<uint64_t>(static_cast<uint64_t>(length)) : std::nullopt;
  o.bytesPerSecond = static_cast<double>(speed);
  return 0;
}

void Worker::Run() {
  for (;;) {
    decltype(shared_.incoming) incoming;
    decltype(shared_.aborts) aborts;
    {
      std::lock_guard lock(shared_.mutex);
      if (shared_.stopping) break;
      incoming.swap(shared_.incoming);
      aborts.swap(shared_.aborts);
    }
    for (auto& [spec, outcome] : incoming) Begin(std::move(spec), std::move(outcome));
    for (auto [seq, reason] : aborts) Abort(seq, reason);

    int running = 0;
    curl_multi_perform(shared_.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(shared_.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURLcode code = msg->data.result;  // msg dies with the handle's removal
      Transfer* transfer = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
      Finish(*transfer, code);
    }
    curl_multi_poll(shared_.multi, nullptr, 0, 1000, nullptr);
  }
  transfers_.clear();  // shutdown: drops every transfer and its temporary file; nobody is told
}

void Worker::Begin(std::unique_ptr<TransferSpec> spec, std::shared_ptr<Outcome> outcome) {
  auto transfer = std::make_unique<Transfer>();
  transfer->shared = &shared_;
  transfer->spec = std::move(spec);
  transfer->outcome = std::move(outcome);
  uint64_t seq = transfer->spec->seq;
  Transfer& t = *transfer;
  transfers_[seq] = std::move(transfer);
  if (!t.Setup() || curl_multi_add_handle(shared_.multi, t.easy) != CURLM_OK) {
    if (t.response.transportError.empty()) t.response.transportError = "could not start the request";
    t.DiscardTemporaryFile();
    Publish(t, std::move(t.response));
    transfers_.erase(seq);
    return;
  }
  t.added = true;
}

void Worker::Finish(Transfer& t, CURLcode code) {
  HttpResponse r = std::move(t.response);
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  if (code != CURLE_OK) {
    std::string tooLarge = "the answer is larger than " + std::to_string(t.spec->options.maxBodyBytes) + " bytes";
    r.transportError = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED ? tooLarge
                       : t.writeFailed && t.writeErrno == ENOSPC ? "could not write the download file: no space left on device"
                       : t.writeFailed                          ? "could not write the download file"
                       : t.errorText[0]                         ? std::string(t.errorText)
                                                                : std::string(curl_easy_strerror(code));
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
  }
  if (t.file && r.ok()) {
    int closed = std::fclose(t.file);
    t.file = nullptr;
    std::error_code ec;
    if (closed != 0) {
      r.transportError = errno == ENOSPC ? "could not write the download file: no space left on device"
                                         : "could not write the download file";
    } else if (std::filesystem::rename(t.tempPath, t.spec->target, ec); ec) {
      r.transportError = "could not move the download into place";
    } else {
      t.tempPath.clear();
    }
  }
  t.DiscardTemporaryFile();  // before publishing: a delivered failure leaves nothing behind
  uint64_t seq = t.spec->seq;
  Publish(t, std::move(r));
  transfers_.erase(seq);
}

void Worker::Abort(uint64_t seq, AbortReason reason) {
  auto it = transfers_.find(seq);
  if (it == transfers_.end()) return;  // finished meanwhile
  HttpResponse r;
  r.cancelled = reason == AbortReason::Cancelled;
  r.timedOut = reason == AbortReason::TimedOut;
  r.transportError = r.cancelled ? "cancelled" : "timed out";
  it->second->DiscardTemporaryFile();
  Publish(*it->second, std::move(r));
  transfers_.erase(it);
}

void Worker::Publish(Transfer& t, HttpResponse response) {
  {
    std::lock_guard lock(shared_.mutex);
    t.outcome->response = std::move(response);
    t.outcome->finished = true;
    shared_.completed.push_back(t.spec->seq);
  }
  shared_.finished.notify_all();
}

// Main-thread record of a request until it is delivered or cancelled.
struct Job {
  HttpRequestPtr request;
  std::shared_ptr<Outcome> outcome;
  HttpCallback done;
  std::shared_ptr<const HttpDownloadCallbacks> download;  // null unless a download
  std::string logName;                                    // "GET host/path": never the query or body
  std::chrono::steady_clock::time_point deadline;         // how long a deterministic frame waits for it
};

}  // namespace

// ---- 3. The client on the main thread ----

struct HttpClient::Impl {
  Impl(MainThreadQueue& q, HttpDelivery d) : queue(q), delivery(d) {}
  MainThreadQueue& queue;
  HttpDelivery delivery;
  Shared shared;
  Worker worker{shared};
  std::thread thread;
  std::map<uint64_t, Job> jobs;  // made and not yet delivered, by number
  uint64_t nextSeq = 1;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // read by posted callbacks, main thread only
  std::optional<std::chrono::steady_clock::time_point> reachBy;
  bool reached = false;
  std::string unreachedWhy;
};

HttpClient::HttpClient(MainThreadQueue& queue, HttpDelivery delivery)
    : impl_(std::make_unique<Impl>(queue, delivery)) {
  OnceGlobalInit();
  impl_->shared.multi = curl_multi_init();
  impl_->thread = std::thread([w = &impl_->worker] { w->Run(); });
}

HttpClient::~HttpClient() {
  *impl_->alive = false;
  {
    std::lock_guard lock(impl_->shared.mutex);
    impl_->shared.stopping = true;
  }
  curl_multi_wakeup(impl_->shared.multi);
  impl_->thread.join();
  curl_multi_cleanup(impl_->shared.multi);
  for (auto& [seq, job] : impl_->jobs) MarkCancelled(*job.request);
}

HttpDelivery HttpClient::delivery() const { return impl_->delivery; }
size_t HttpClient::pendingCount() const { return impl_->jobs.size(); }

void HttpClient::SetReachDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
  impl_->reachBy = deadline;
}
bool HttpClient::reached() const { return impl_->reached; }
const std::string& HttpClient::unreachedWhy() const { return impl_->unreachedWhy; }

HttpRequestPtr HttpClient::Get(std::string url, HttpOptions options, HttpCallback done) {
  return Start("GET", std::move(url), {}, {}, {}, {}, std::move(options), std::move(done), false);
}

HttpRequestPtr HttpClient::Head(std::string url, HttpOptions options, HttpCallback done) {
  return Start("HEAD", std::move(url), {}, {}, {}, {}, std::move(options), std::move(done), false);
}

HttpRequestPtr HttpClient::PostForm(std::string url, const HttpFields& fields, HttpOptions options,
                                    HttpCallback done) {
  return Start("POST", std::move(url), HttpFormEncode(fields), "application/x-www-form-urlencoded", {}, {},
               std::move(options), std::move(done), false);
}

HttpRequestPtr HttpClient::PostMultipart(std::string url, const HttpFields& fields, const std::vector<HttpFile>& files,
                                         HttpOptions options, HttpCallback done) {
  // A random boundary cannot turn up inside a picture's bytes by chance.
  const std::string boundary = "idlecats-" + RandomHex(16);
  return Start("POST", std::move(url), HttpMultipartEncode(fields, files, boundary),
               "multipart/form-data; boundary=" + boundary, {}, {}, std::move(options), std::move(done), false);
}

HttpRequestPtr HttpClient::PostJson(std::string url, std::string jsonText, HttpOptions options,
                                    HttpCallback done) {
  return Start("POST", std::move(url), std::move(jsonText), "application/json", {}, {}, std::move(options),
               std::move(done), false);
}

HttpRequestPtr HttpClient::PostJson(std::string url, const nlohmann::json& body, HttpOptions options,
                                    HttpCallback done) {
  return PostJson(std::move(url), body.dump(), std::move(options), std::move(done));
}

HttpRequestPtr HttpClient::Download(std::string url, std::filesystem::path target, HttpDownloadCallbacks callbacks,
                                    HttpOptions options, HttpCallback done) {
  return Start("GET", std::move(url), {}, {}, std::move(target), std::move(callbacks), std::move(options),
               std::move(done), true);
}

HttpRequestPtr HttpClient::Start(std::string method, std::string url, std::string body, std::string contentType,
                                 std::filesystem::path target, HttpDownloadCallbacks callbacks, HttpOptions options,
                                 HttpCallback done, bool isDownload) {
  Impl& m = *impl_;
  if (options.timeout.count() <= 0) options.timeout = kDefaultTimeout;
  if (options.connectTimeout.count() <= 0) options.connectTimeout = kDefaultConnectTimeout;
  if (m.reachBy && !m.reached) {
    using std::chrono::milliseconds;
    auto left = std::chrono::duration_cast<milliseconds>(*m.reachBy - std::chrono::steady_clock::now());
    left = std::max(left, milliseconds(1));  // past the deadline: fails at once rather than never
    options.timeout = std::min(options.timeout, left);
    options.connectTimeout = std::min(options.connectTimeout, left);
  }

  auto request = std::make_shared<HttpRequest>(method, url);
  request->seq_ = m.nextSeq++;
  auto outcome = std::make_shared<Outcome>();

  Job job;
  job.request = request;
  job.outcome = outcome;
  job.done = std::move(done);
  if (isDownload) job.download = std::make_shared<const HttpDownloadCallbacks>(std::move(callbacks));
  job.logName = method + " " + HostAndPathOf(url, !options.secretPath);
  job.deadline = std::chrono::steady_clock::now() + options.timeout + kWaitGrace;
  m.jobs.emplace(request->seq_, std::move(job));

  auto spec = std::make_unique<TransferSpec>();
  spec->seq = request->seq_;
  spec->method = std::move(method);
  spec->url = std::move(url);
  spec->body = std::move(body);
  spec->contentType = std::move(contentType);
  spec->isDownload = isDownload;
  spec->target = std::move(target);
  spec->options = std::move(options);
  {
    std::lock_guard lock(m.shared.mutex);
    m.shared.incoming.emplace_back(std::move(spec), std::move(outcome));
  }
  curl_multi_wakeup(m.shared.multi);
  return request;
}

void HttpClient::Cancel(const HttpRequestPtr& request) {
  if (!request || request->isDone()) return;
  MarkCancelled(*request);  // also covers a completion already posted but not yet run
  Impl& m = *impl_;
  auto it = m.jobs.find(request->seq_);
  if (it == m.jobs.end() || it->second.request != request) return;
  m.jobs.erase(it);
  {
    std::lock_guard lock(m.shared.mutex);
    m.shared.aborts.emplace_back(request->seq_, AbortReason::Cancelled);
  }
  curl_multi_wakeup(m.shared.multi);
}

void HttpClient::BeginFrame() {
  Impl& m = *impl_;
  // Built under the lock, posted after it. Both check at run time that the client still lives and that the
  // request was not cancelled since.
  auto progressOf = [&m](const Job& job) -> std::function<void()> {
    Outcome& o = *job.outcome;
    o.progressChanged = false;
    return [alive = m.alive, request = job.request, callbacks = job.download, received = o.received, total = o.total,
            bytesPerSecond = o.bytesPerSecond] {
      if (!*alive || request->isDone()) return;
      if (total && *total > 0)
        request->SetProgress(static_cast<float>(static_cast<double>(received) / static_cast<double>(*total)));
      if (callbacks->onProgress) callbacks->onProgress(received, total);
      if (callbacks->onSpeed) callbacks->onSpeed(bytesPerSecond);
    };
  };
  auto completionOf = [&m](Job& job) -> std::function<void()> {
    return [&m, alive = m.alive, request = job.request, done = std::move(job.done), logName = job.logName,
            isDownload = job.download != nullptr, response = std::move(job.outcome->response)]() mutable {
      if (!*alive) {
        if (!request->isDone()) MarkCancelled(*request);  // the client went away before this ran
        return;
      }
      if (request->isDone()) return;
      if (response.status > 0)
        m.reached = true;
      else if (!m.reached && m.unreachedWhy.empty() && !response.cancelled)
        m.unreachedWhy = response.transportError;
      if (response.transportFailed())
        Log::Warning("HTTP " + logName + " failed: " + response.transportError);
      else if (response.status >= 400)  // an answer: its caller judges it (a lookup's 404 is often the news)
        Log::Info("HTTP " + logName + " answered " + std::to_string(response.status));
      Deliver(*request, std::move(response), isDownload);
      if (done) done(*request);
    };
  };

  std::vector<std::function<void()>> posts;
  {
    std::unique_lock lock(m.shared.mutex);
    std::vector<uint64_t> order;
    if (m.delivery == HttpDelivery::Deterministic) {
      // Every request still pending was made before this frame: wait for each, deliver all by number.
      for (auto& [seq, job] : m.jobs) {
        auto isFinished = [&o = *job.outcome] { return o.finished; };
        if (!m.shared.finished.wait_until(lock, job.deadline, isFinished)) {
          m.shared.aborts.emplace_back(seq, AbortReason::TimedOut);
          curl_multi_wakeup(m.shared.multi);
          m.shared.finished.wait(lock, isFinished);
        }
        order.push_back(seq);
      }
    } else {
      order = m.shared.completed;
    }
    m.shared.completed.clear();

    // A download's latest progress comes just before its completion; then that of the ones still running.
    for (uint64_t seq : order) {
      auto it = m.jobs.find(seq);
      if (it == m.jobs.end()) continue;  // cancelled
      if (it->second.download && it->second.outcome->progressChanged) posts.push_back(progressOf(it->second));
      posts.push_back(completionOf(it->second));
      m.jobs.erase(it);
    }
    for (auto& [seq, job] : m.jobs)
      if (job.download && job.outcome->progressChanged) posts.push_back(progressOf(job));
  }
  for (auto& post : posts) m.queue.Post(std::move(post));
}

void HttpClient::Deliver(HttpRequest& request, HttpResponse response, bool isDownload) {
  request.response_ = std::move(response);
  const HttpResponse& r = request.response_;
  if (r.transportFailed())
    request.Fail(r.transportError);
  else if (r.status >= 400 || (isDownload && !r.ok()))
    request.Fail("HTTP " + std::to_string(r.status));
  else
    request.Complete();
}

void HttpClient::MarkCancelled(HttpRequest& request) {
  request.response_ = HttpResponse{};
  request.response_.cancelled = true;
  request.response_.transportError = "cancelled";
  request.Fail("cancelled");
}

}  // namespace engine
