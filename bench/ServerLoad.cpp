// ServerLoad: drives an idlecats-server over loopback with many keep-alive connections and prints, per
// operation, requests per second and latency percentiles, with the server's memory before and after.
// The server runs in a forked child process (SQLite in a temporary folder, or --postgres URL), so its
// memory is its own.
//
//   ServerLoad [--seconds 3] [--connections 64] [--client-threads 4] [--server-threads 4] [--postgres URL]
//              [--big-table 1000000] [--big-holder 1000000] [--case TEXT] [--slow 2000] [--big-senders 8]
//              [--notices 1000000] [--server-core N] [--server-files N] [--address-logins 1000000]
//              [--addresses 100000] [--fuzzed 100000]
//
// For a rate per core: `taskset -c M ServerLoad --server-core N --server-threads 1` keeps the server child on
// core N and the load on core M.
//
// Without --postgres, IDLECATS_BENCH_PG=postgresql://… (as the other server benchmarks read it) runs every
// case on PostgreSQL after SQLite.
//
// The chat cases: the index poll, a fetch of the newest 50 and a post (limits lifted), then "chat 1000
// pollers": 1,000 players polling at the game's pace while 20 post a line a second, with the poll latency and
// the time from a line's post to each poller's fetch of it (on PostgreSQL again with a second server process).
//
// The inventory cases (a one-item grant with custom data, a root-entry update, the same through the
// attendance card's rule and the ad rule (their refusals answered, so counted) and a gem product's limit on
// "Shop" (every call counted), a one-item grant checked
// against the player's live place on "StageRank" and the hosted ranking reward table, a consume, a store
// receipt's check, an inventory of 50 and of 100) run on a catalogue of their own; the grant then runs again
// once the item table holds --big-table rows, and once more for one player who holds --big-holder items.
// The operator-notice cases post to webhooks of a receiver that accepts connections and never answers: the
// route's rate and latency, then --notices of them with the server's memory before and after.
// The save cases: "save run", the game's three updates of a 64 KB save, counted and timed as one run, and
// "watch pass", the running game's server checks (the user data keys and the title data keys it tests).
// Then "control login under load": one client logs in again and again while --slow connections drip a header
// a byte a second (reconnecting when cut) and --big-senders post 8 MB bodies; it prints the control's
// latencies and the server's largest RSS meanwhile. Last, "logins from many addresses": --address-logins new
// players' logins from --addresses loopback addresses, with the server's memory as they go; then "fuzzed
// requests, memory": three passes of --fuzzed mutated requests, with the server's memory after each.

// The response parser of Boost 1.74 trips a false maybe-uninitialized warning when inlined here.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <CLI/CLI.hpp>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "backend/Server.h"
#include "backend/storage/Storage.h"
#include "backend/store/StoreIssuer.h"
#include "engine/base/Log.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  double seconds = 3;
  int connections = 64;
  int clientThreads = 4;
  int serverThreads = 4;
  std::string postgres;
  long bigTable = 1'000'000;  // item rows before the second grant case
  long bigHolder = 1'000'000; // items one player holds before the third grant case
  std::string only;           // when set, only the cases whose names contain it run (the set-up runs whole)
  int slow = 2000;            // connections sending a header a byte a second, in the load case
  int bigSenders = 8;         // connections posting 8 MB bodies, in the load case
  long notices = 1'000'000;   // operator notices of the memory case (0: skip it)
  int serverCore = -1;        // the one core the server child runs on (-1: any)
  long addressLogins = 1'000'000;  // logins of the memory case over many addresses (0: skip it)
  long addresses = 100'000;
  long fuzzed = 100'000;  // requests of each of the three noise passes (0: skip them)
  long serverFiles = 0;       // the server child's open-files limit, soft and hard (0: the tool's own)
};

uint16_t hangingReceiverPort = 0;  // the webhooks' receiver, which never answers

// ---- the server child ---------------------------------------------------------------------------------------

constexpr const char* kStoreKey = "bench-store-key";

pid_t StartServer(const Options& o, const std::string& database, const std::string& catalogFile, uint16_t& port) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (o.serverCore >= 0) {  // before the server starts its threads, which inherit it
      cpu_set_t cores;
      CPU_ZERO(&cores);
      CPU_SET(o.serverCore, &cores);
      if (sched_setaffinity(0, sizeof cores, &cores) != 0) _exit(1);
    }
    if (o.serverFiles > 0) {  // as `ulimit -n` would set it for a server started alone; the tool keeps its own
      const rlimit files{static_cast<rlim_t>(o.serverFiles), static_cast<rlim_t>(o.serverFiles)};
      if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(1);
    }
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    engine::Log::SetQuiet(true);
    backend::Settings s;
    s.port = 0;
    s.database = database;
    s.threads = o.serverThreads;
    s.operatorKey = "bench-operator-key";
    s.storeKey = kStoreKey;  // the receipt case signs its receipts itself
    s.catalogFile = catalogFile;
    {  // the content the build writes beside the programs: the hosted tables the ranking rule reads
      std::error_code ec;
      const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
      if (!ec) s.contentDir = (exe.parent_path().parent_path() / "content").string();
    }
    // The chat's per-player limits are lifted: the post case measures the server, not the limit.
    s.chatLinesPerSecond = 0;
    s.chatLinesPerMinute = 0;
    s.accountCreationsPerMinutePerAddress = 1'000'000;  // the chat's thousand pollers sign up at once
    // The operator notices go to a receiver that never answers; the per-player limit is lifted as the chat's.
    if (hangingReceiverPort != 0) {
      s.purchaseWebhookUrl = "http://127.0.0.1:" + std::to_string(hangingReceiverPort) + "/purchase";
      s.toDevWebhookUrl = "http://127.0.0.1:" + std::to_string(hangingReceiverPort) + "/dev";
    }
    s.operatorNoticesPerMinute = 0;
    backend::Server server(s);
    server.Start();
    uint16_t p = server.port();
    if (write(fds[1], &p, sizeof p) != sizeof p) _exit(1);
    close(fds[1]);
    int sig = 0;
    sigwait(&set, &sig);
    server.Stop();
    _exit(0);
  }
  close(fds[1]);
  if (read(fds[0], &port, sizeof port) != sizeof port) port = 0;
  close(fds[0]);
  return pid;
}

long RssKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The server's CPU time so far (user and system), in microseconds: a case's cost per request, which a
// machine busy with other work changes far less than the requests per second.
pid_t serverPid = 0;
double ServerCpuMicros() {
  std::ifstream in("/proc/" + std::to_string(serverPid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(all.substr(close + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stod(f);
    if (i == 15) stime = std::stod(f);
  }
  return (utime + stime) * 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// ---- load -------------------------------------------------------------------------------------------------

struct Request {
  std::string path, body, ticket, header, headerValue;
  std::string method = "POST", contentType = "application/json";
  unsigned refusal = 0;  // a refusal the case means to measure, answered beside 200 (0: none)
  // When given: bodies sent in turn, over and over, in place of `body`; one latency (and one count) is a
  // whole turn's, from its first request's send to its last one's answer.
  std::vector<std::string> turn = {};
  std::string from = {};  // the loopback address the connection comes from (empty: the usual one)
};

class LoadConnection : public std::enable_shared_from_this<LoadConnection> {
 public:
  // `bodies`, when given, are sent one after the other in place of the request's body.
  LoadConnection(asio::io_context& ioc, uint16_t port, Request request, Clock::time_point deadline,
                 std::vector<std::string> bodies = {})
      : stream_(ioc), port_(port), deadline_(deadline), bodies_(std::move(bodies)), turn_(std::move(request.turn)),
        refusal_(request.refusal), from_(request.from) {
    req_ = {http::string_to_verb(request.method), request.path, 11};
    req_.set(http::field::host, "127.0.0.1");
    req_.set(http::field::content_type, request.contentType);
    if (!request.ticket.empty()) req_.set("X-Session-Ticket", request.ticket);
    if (!request.header.empty()) req_.set(request.header, request.headerValue);
    req_.body() = request.body;
    req_.keep_alive(true);
    req_.prepare_payload();
    latencies_.reserve(200000);
  }
  void Start() {
    if (!from_.empty()) {
      beast::error_code ec;
      stream_.socket().open(asio::ip::tcp::v4(), ec);
      if (!ec) stream_.socket().bind(asio::ip::tcp::endpoint(asio::ip::make_address(from_), 0), ec);
      if (ec) return Fail();
    }
    stream_.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_),
                          [self = shared_from_this()](beast::error_code ec) {
                            if (ec) return self->Fail();
                            self->stream_.socket().set_option(asio::ip::tcp::no_delay(true));
                            self->Send();
                          });
  }
  const std::vector<float>& latencies() const { return latencies_; }
  long errors() const { return errors_; }
  void Limit(size_t requests) { limit_ = requests; }  // stops after that many (0: only the deadline)

 private:
  void Send() {
    if (Clock::now() >= deadline_) return;
    if (limit_ != 0 && sentCount_++ == limit_) return;
    if (!bodies_.empty()) {
      if (next_ == bodies_.size()) return;  // every body sent
      req_.body() = bodies_[next_++];
      req_.prepare_payload();
    }
    if (!turn_.empty()) {
      req_.body() = turn_[step_];
      req_.prepare_payload();
    }
    if (step_ == 0) sent_ = Clock::now();
    http::async_write(stream_, req_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Fail();
      self->res_ = {};
      http::async_read(self->stream_, self->buffer_, self->res_, [self](beast::error_code ec, size_t) {
        if (ec) return self->Fail();
        if (self->res_.result_int() != 200 && (self->refusal_ == 0 || self->res_.result_int() != self->refusal_)) {
          ++self->errors_;
          self->step_ = 0;  // a failed turn starts again from its first request
        } else if (!self->turn_.empty() && ++self->step_ < self->turn_.size()) {
          // the turn goes on; its latency is taken at its last answer
        } else {
          self->step_ = 0;
          self->latencies_.push_back(std::chrono::duration<float, std::milli>(Clock::now() - self->sent_).count());
        }
        self->Send();
      });
    });
  }
  void Fail() { ++errors_; }

  beast::tcp_stream stream_;
  uint16_t port_;
  Clock::time_point deadline_, sent_;
  http::request<http::string_body> req_;
  http::response<http::string_body> res_;
  beast::flat_buffer buffer_;
  std::vector<float> latencies_;
  long errors_ = 0;
  std::vector<std::string> bodies_;
  size_t next_ = 0;
  std::vector<std::string> turn_;
  size_t step_ = 0;  // the turn's next request
  unsigned refusal_ = 0;
  std::string from_;
  size_t limit_ = 0, sentCount_ = 0;
};

// The latency at share p (0 to 1) of sorted latencies, 0 for none.
double Percentile(const std::vector<float>& sorted, double p) {
  return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

// `total`, when given, is the number of requests of the case, shared by the connections, in place of the time.
void RunCase(const char* name, const Options& o, uint16_t port, const std::vector<Request>& requests,
             const std::vector<std::vector<std::string>>& bodies = {}, long total = 0) {
  if (!o.only.empty() && std::string(name).find(o.only) == std::string::npos) return;
  asio::io_context ioc;
  auto deadline = total > 0 ? Clock::now() + std::chrono::hours(1)
                            : Clock::now() + std::chrono::milliseconds(static_cast<long>(o.seconds * 1000));
  std::vector<std::shared_ptr<LoadConnection>> conns;
  for (int i = 0; i < o.connections; ++i) {
    conns.push_back(std::make_shared<LoadConnection>(
        ioc, port, requests[static_cast<size_t>(i) % requests.size()], deadline,
        bodies.empty() ? std::vector<std::string>() : bodies[static_cast<size_t>(i) % bodies.size()]));
    if (total > 0) conns.back()->Limit(static_cast<size_t>(total / o.connections + (i < total % o.connections ? 1 : 0)));
    conns.back()->Start();
  }
  auto start = Clock::now();
  double cpuStart = ServerCpuMicros();
  std::vector<std::thread> threads;
  for (int i = 0; i < o.clientThreads; ++i) threads.emplace_back([&] { ioc.run(); });
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  double cpu = ServerCpuMicros() - cpuStart;
  std::vector<float> all;
  long errors = 0;
  for (auto& c : conns) {
    all.insert(all.end(), c->latencies().begin(), c->latencies().end());
    errors += c->errors();
  }
  std::sort(all.begin(), all.end());
  std::printf("%-26s %9.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  server CPU %5.0f us/req  (%zu ok, %ld errors, %d conns)\n",
              name, static_cast<double>(all.size()) / elapsed, Percentile(all, 0.50), Percentile(all, 0.99), all.empty() ? 0.0 : all.back(),
              all.empty() ? 0.0 : cpu / static_cast<double>(all.size()), all.size(), errors, o.connections);
  std::fflush(stdout);
}

// A connection that sends a header a byte a second and never finishes it; when the server cuts it, it
// connects again.
class SlowSender : public std::enable_shared_from_this<SlowSender> {
 public:
  SlowSender(asio::io_context& ioc, uint16_t port) : socket_(ioc), timer_(ioc), port_(port) {}
  void Start() {
    socket_ = asio::ip::tcp::socket(timer_.get_executor());
    sent_ = 0;
    socket_.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_),
                          [self = shared_from_this()](beast::error_code ec) { ec ? self->Later() : self->Drip(); });
  }
  long cuts() const { return cuts_; }

 private:
  static constexpr std::string_view kHeader = "POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: ";
  void Drip() {
    char byte = sent_ < kHeader.size() ? kHeader[sent_] : 'a';
    ++sent_;
    asio::async_write(socket_, asio::buffer(&byte, 1), [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Later();
      self->timer_.expires_after(std::chrono::seconds(1));
      self->timer_.async_wait([self](beast::error_code ec) {
        if (!ec) self->Drip();
      });
    });
  }
  void Later() {  // cut or refused: again shortly
    ++cuts_;
    beast::error_code ignored;
    socket_.close(ignored);
    timer_.expires_after(std::chrono::milliseconds(100));
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->Start();
    });
  }
  asio::ip::tcp::socket socket_;
  asio::steady_timer timer_;
  uint16_t port_;
  size_t sent_ = 0;
  long cuts_ = 0;
};

// The latencies of one logging-in client while slow connections and large bodies press on the server.
void RunUnderLoad(const Options& o, uint16_t port, pid_t pid, const Request& control, const std::vector<Request>& big) {
  const char* name = "control login under load";
  if (!o.only.empty() && std::string(name).find(o.only) == std::string::npos) return;
  asio::io_context pressIo;
  auto work = asio::make_work_guard(pressIo);
  std::vector<std::shared_ptr<SlowSender>> slow;
  for (int i = 0; i < o.slow; ++i) slow.push_back(std::make_shared<SlowSender>(pressIo, port));
  for (auto& s : slow) s->Start();
  auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(o.seconds * 1000)) + std::chrono::seconds(2);
  std::vector<std::shared_ptr<LoadConnection>> senders;
  for (int i = 0; i < o.bigSenders; ++i) {
    senders.push_back(std::make_shared<LoadConnection>(pressIo, port, big[static_cast<size_t>(i) % big.size()], end));
    senders.back()->Start();
  }
  std::vector<std::thread> pressThreads;
  for (int i = 0; i < 2; ++i) pressThreads.emplace_back([&] { pressIo.run(); });
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the slow connections are open and the bodies flowing

  std::atomic<bool> measuring{true};
  long maxRss = 0;
  std::thread sampler([&] {
    while (measuring) {
      maxRss = std::max(maxRss, RssKiB(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  asio::io_context controlIo;
  auto ctl = std::make_shared<LoadConnection>(controlIo, port, control,
                                              Clock::now() + std::chrono::milliseconds(static_cast<long>(o.seconds * 1000)));
  ctl->Start();
  controlIo.run();
  measuring = false;
  sampler.join();
  pressIo.stop();
  for (auto& t : pressThreads) t.join();

  std::vector<float> all = ctl->latencies();
  std::sort(all.begin(), all.end());
  long cuts = 0, bodies = 0;
  for (auto& s : slow) cuts += s->cuts();
  for (auto& c : senders) bodies += static_cast<long>(c->latencies().size()) + c->errors();
  std::printf("%-26s %zu logins  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  (%ld errors)  beside %d slow connections "
              "(%ld cut) and %d senders (%ld bodies of 8 MB)  server RSS max %ld KiB\n",
              name, all.size(), Percentile(all, 0.50), Percentile(all, 0.99), all.empty() ? 0.0 : all.back(), ctl->errors(), o.slow, cuts,
              o.bigSenders, bodies, maxRss);
  std::fflush(stdout);
}

// Logins of --address-logins new players, each from one of --addresses loopback addresses in turn, each
// connection logging in ten times: the server's resident memory every tenth of the run, for what session
// tickets and per-address counters leave behind.
void RunAddressLogins(const Options& o, uint16_t port, pid_t pid) {
  const char* name = "logins from many addresses";
  if (o.addressLogins <= 0 || (!o.only.empty() && std::string(name).find(o.only) == std::string::npos)) return;
  constexpr long kPerConnection = 10, kWave = 1000;  // connections at once
  const long connections = (o.addressLogins + kPerConnection - 1) / kPerConnection;
  const long players = std::max(1L, o.addressLogins / kPerConnection);
  std::printf("%-26s %ld logins of %ld players from %ld addresses: server RSS %ld KiB at start\n", name,
              o.addressLogins, players, o.addresses, RssKiB(pid));
  auto start = Clock::now();
  long done = 0, errors = 0, nextReport = o.addressLogins / 10;
  for (long first = 0; first < connections; first += kWave) {
    asio::io_context ioc;
    std::vector<std::shared_ptr<LoadConnection>> wave;
    for (long c = first; c < std::min(connections, first + kWave); ++c) {
      const long a = c % o.addresses;
      Request login{"/Client/LoginWithCustomID",
                    nlohmann::json{{"CustomId", "address-player-" + std::to_string(c % players)}, {"CreateAccount", true}}.dump(),
                    "", "", ""};
      login.from = "127." + std::to_string(1 + a / 65536) + "." + std::to_string(a / 256 % 256) + "." + std::to_string(a % 256);
      wave.push_back(std::make_shared<LoadConnection>(ioc, port, login, Clock::now() + std::chrono::hours(1)));
      wave.back()->Limit(kPerConnection);
      wave.back()->Start();
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < o.clientThreads; ++i) threads.emplace_back([&] { ioc.run(); });
    for (auto& t : threads) t.join();
    for (auto& c : wave) {
      done += static_cast<long>(c->latencies().size());
      errors += c->errors();
    }
    if (done >= nextReport || first + kWave >= connections) {
      std::printf("%-26s %8ld logins (%ld errors) in %5.1f s: server RSS %ld KiB\n", name, done, errors,
                  std::chrono::duration<double>(Clock::now() - start).count(), RssKiB(pid));
      std::fflush(stdout);
      nextReport += o.addressLogins / 10;
    }
  }
}

// Three passes of --fuzzed requests each, bodies mutated from the game's own at random (fixed seed) to the
// routes in turn, on one server: its resident memory after each pass, for what such noise leaves behind.
void RunFuzzedPasses(const Options& o, uint16_t port, pid_t pid, const std::vector<std::string>& tickets) {
  const char* name = "fuzzed requests, memory";
  if (o.fuzzed <= 0 || (!o.only.empty() && std::string(name).find(o.only) == std::string::npos)) return;
  const std::vector<std::string> paths = {"/Client/LoginWithCustomID", "/Client/GetUserData", "/Client/UpdateUserData",
                                          "/Client/GetTitleData", "/Client/UpdatePlayerStatistics",
                                          "/Client/GetLeaderboard", "/Client/GetLeaderboardAroundPlayer",
                                          "/Client/GetUserInventory", "/Client/ConsumeItem", "/Client/ExecuteCloudScript"};
  const std::vector<std::string> seeds = {
      R"({"CustomId":"abc","CreateAccount":true,"InfoRequestParameters":{"GetUserAccountInfo":true}})",
      R"({"Data":{"GameData":"{\"ObscuredPrefs\":{}}","Lock":"1"},"KeysToRemove":["AdminLoad"],"Permission":"Public"})",
      R"({"Keys":["GameData","LastSaveInfo"]})",
      R"({"Statistics":[{"StatisticName":"StageRank","Value":12},{"StatisticName":"CatLvRank","Value":3}]})",
      R"({"StatisticName":"StageRank","StartPosition":0,"MaxResultsCount":100})",
      R"({"FunctionName":"updateRootEntry","FunctionParameter":{"RootKey":"Costume","EntryKey":"cos_1","Mode":"Add","Amount":1}})"};
  std::mt19937 rng(12345);
  std::printf("%-26s server RSS %ld KiB before\n", name, RssKiB(pid));
  for (int pass = 1; pass <= 3; ++pass) {
    std::vector<Request> requests;
    std::vector<std::vector<std::string>> bodies;
    const long perConnection = (o.fuzzed + o.connections - 1) / o.connections;
    for (int c = 0; c < o.connections; ++c) {
      Request r{paths[static_cast<size_t>(c) % paths.size()], "", tickets[static_cast<size_t>(c) % tickets.size()], "", ""};
      r.refusal = 400;  // most noise is refused; other refusals count as errors beside it
      requests.push_back(r);
      std::vector<std::string> mine;
      for (long n = 0; n < perConnection; ++n) {
        std::string b = seeds[rng() % seeds.size()];
        for (int m = static_cast<int>(rng() % 4); m >= 0; --m) {
          const size_t at = rng() % (b.size() + 1);
          switch (rng() % 4) {
            case 0: if (at < b.size()) b[at] = static_cast<char>(rng() % 256); break;
            case 1: b.insert(at, std::string(rng() % 64, static_cast<char>(32 + rng() % 95))); break;
            case 2: b.erase(at, rng() % 16); break;
            default: b.insert(at, b.substr(0, rng() % (b.size() + 1))); break;
          }
        }
        mine.push_back(std::move(b));
      }
      bodies.push_back(std::move(mine));
    }
    RunCase(name, o, port, requests, bodies, o.fuzzed);
    std::printf("%-26s pass %d: server RSS %ld KiB\n", name, pass, RssKiB(pid));
    std::fflush(stdout);
  }
}

// One blocking request, for the set-up.
nlohmann::json Call(uint16_t port, const std::string& path, const std::string& body, const std::string& ticket = "",
                    const char* operatorKey = nullptr) {
  asio::io_context ioc;
  beast::tcp_stream s(ioc);
  s.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> req(http::verb::post, path, 11);
  req.set(http::field::host, "127.0.0.1");
  if (!ticket.empty()) req.set("X-Session-Ticket", ticket);
  if (operatorKey) req.set("X-Operator-Key", operatorKey);
  req.body() = body;
  req.prepare_payload();
  http::write(s, req);
  beast::flat_buffer b;
  http::response<http::string_body> res;
  http::read(s, b, res);
  return nlohmann::json::parse(res.body());
}

// ---- inventory cases ----------------------------------------------------------------------------------------

constexpr const char* kOperatorKey = "bench-operator-key";

const char* kBenchCatalog = R"({"CatalogVersion": "GameCatalog", "Items": [
  {"ItemId": "BenchReward", "CustomData": {"GoodsType": "None", "GoodsValue": "0"},
   "grant": {"functions": ["grantItemsToUserWithCustomData"], "customKeys": ["GoodsType", "GoodsValue", "GoodsDesc"],
             "goodsTypes": {"Gold": 2000000000}}},
  {"ItemId": "BenchMail", "CustomData": {"GoodsType": "Gem", "GoodsValue": "5", "GoodsDesc": "bench"}},
  {"ItemId": "AD_Gem", "CustomData": {"GoodsType": "Gem", "GoodsValue": "10"},
   "grant": {"functions": ["grantItemsToUser"], "perDay": 5}},
  {"ItemId": "BenchRankReward", "CustomData": {"GoodsType": "Gem", "GoodsValue": "0"},
   "grant": {"functions": ["grantItemsToUserWithCustomData"], "customKeys": ["GoodsType", "GoodsValue", "GoodsDesc"],
             "goodsTypes": {"Gem": 5000}, "byRank": "StageRank"}},
  {"ItemId": "BenchPaid", "grant": {"functions": ["grantItemsToUser"]}, "store": {"payType": "Price", "buyType": "none"}},
  {"ItemId": "BenchGemPack", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Gem", "buyType": "dayCount", "limit": 1000000}}]})";

// Adds `rows` items to the item table through the storage itself, a thousand rows a transaction, spread over
// players that are not the benchmark's, or all held by `holder` when given.
void FillItems(const std::string& database, long rows, const std::string& holder = "") {
  auto storage = backend::OpenStorage(database, 1);
  // Instance ids are unique across the table, and a PostgreSQL database outlives one run.
  const std::string prefix = (holder.empty() ? "fill-" : "hold-") + std::to_string(getpid()) + "-";
  // A grant needs a live account: the fillers get theirs first (once per database).
  const long fillers = holder.empty() ? std::min<long>(5000, (rows + 999) / 1000) : 0;
  for (long f = 0; f < fillers; ++f) {
    backend::CustomIdLogin login;
    login.customIdHash = login.newPlayerId = "filler-" + std::to_string(f);
    login.createAccount = true;
    login.ticketHash = prefix + "ticket-" + std::to_string(f);
    login.sessionId = prefix + "session-" + std::to_string(f);
    storage->LoginWithCustomId(login);
  }
  long done = 0;
  for (long batch = 0; done < rows; ++batch) {
    backend::GrantBatch b;
    b.playerId = holder.empty() ? "filler-" + std::to_string(batch % 5000) : holder;
    for (int i = 0; i < 1000 && done < rows; ++i, ++done)
      b.items.push_back({prefix + std::to_string(done), "BenchMail", std::string(R"({"GoodsValue":"1"})"), {}, {}, 0, {}});
    storage->GrantItems(b);
  }
}

void RunInventory(const Options& o, uint16_t port, const std::string& database,
                  const std::vector<std::string>& tickets, const std::vector<std::string>& ids) {
  auto script = [](const std::string& name, const nlohmann::json& p) {
    return nlohmann::json{{"FunctionName", name}, {"FunctionParameter", p}, {"GeneratePlayStreamEvent", true}}.dump();
  };
  std::vector<Request> grants, roots, attendance, ads, shop, rankGrants, consumes, inventories;
  std::vector<std::vector<std::string>> consumeBodies;
  // Each connection consumes what it was given: enough for the run at four times the goal rate.
  size_t perConnection = static_cast<size_t>(o.seconds * 16000 / o.connections) + 100;
  for (size_t i = 0; i < tickets.size(); ++i) {
    nlohmann::json grant = {{"PlayFabId", ids[i]},
                            {"ItemIds", {"BenchReward"}},
                            {"CustomDatas", {{"BenchReward", {{"GoodsType", "Gold"}, {"GoodsValue", "1500"}, {"GoodsDesc", "1챕터보상 x 1,500"}}}}},
                            {"CatalogVersion", "GameCatalog"}};
    grants.push_back({"/Client/ExecuteCloudScript", script("grantItemsToUserWithCustomData", grant), tickets[i], "", ""});
    nlohmann::json root = {{"RootKey", "Costume"}, {"EntryKey", "cos_" + std::to_string(i % 7)}, {"Mode", "Add"},
                           {"Amount", 1}, {"LastTime", "2026-01-01T09:00:00.0000000+09:00"}};
    roots.push_back({"/Client/ExecuteCloudScript", script("updateRootEntry", root), tickets[i], "", ""});
    // The attendance card's rule: the day's first claim counts, every later one today is refused by it.
    nlohmann::json day = {{"RootKey", "Attendance"}, {"EntryKey", "Attendance"}, {"Mode", "Add"}, {"Amount", 1},
                          {"LastTime", "2026-01-01"}};
    Request claim{"/Client/ExecuteCloudScript", script("updateRootEntry", day), tickets[i], "", ""};
    claim.refusal = 409;
    attendance.push_back(std::move(claim));
    // The ad rule: five counts a server day of the catalogue item's perDay, then PurchaseLimitExceeded.
    nlohmann::json ad = {{"RootKey", "AD"}, {"EntryKey", "AD_Gem"}, {"Mode", "Add"}, {"Amount", 1},
                         {"LastTime", "2026-01-01T09:00:00.0000000+09:00"}};
    Request watched{"/Client/ExecuteCloudScript", script("updateRootEntry", ad), tickets[i], "", ""};
    watched.refusal = 409;
    ads.push_back(std::move(watched));
    // The shop rule: a gem product's day limit checked and counted by the server's clock on every call (the
    // limit set past what a run reaches, so each one writes as the plain case does).
    nlohmann::json bought = {{"RootKey", "Shop"}, {"EntryKey", "BenchGemPack"}, {"Mode", "Add"}, {"Amount", 1},
                             {"LastTime", "2026-01-01T09:00:00.0000000+09:00"}};
    shop.push_back({"/Client/ExecuteCloudScript", script("updateRootEntry", bought), tickets[i], "", ""});
    // A ranking reward checked against the player's live place and the hosted reward row of that place.
    Call(port, "/Client/UpdatePlayerStatistics",
         nlohmann::json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", 100 + static_cast<int>(i)}}}}}.dump(),
         tickets[i]);
    nlohmann::json rank = {{"PlayFabId", ids[i]},
                           {"ItemIds", {"BenchRankReward"}},
                           {"CustomDatas", {{"BenchRankReward", {{"GoodsType", "Gem"}, {"GoodsValue", "1"}, {"GoodsDesc", "랭킹 보상"}}}}},
                           {"CatalogVersion", "GameCatalog"}};
    rankGrants.push_back({"/Client/ExecuteCloudScript", script("grantItemsToUserWithCustomData", rank), tickets[i], "", ""});
    inventories.push_back({"/Client/GetUserInventory", "{}", tickets[i], "", ""});
  }
  // Consumes: each connection's own player gets its items first, by the operator, 100 at a time.
  for (size_t i = 0; i < tickets.size(); ++i) {
    Request r{"/Client/ConsumeItem", "", tickets[i], "", ""};
    std::vector<std::string> bodies;
    for (size_t n = 0; n < perConnection; n += 100) {
      nlohmann::json body = {{"PlayFabId", ids[i]}, {"ItemIds", std::vector<std::string>(100, "BenchMail")}};
      nlohmann::json granted = Call(port, "/Server/GrantItemsToUser", body.dump(), "", kOperatorKey);
      for (const auto& item : granted["data"]["ItemGrantResults"])
        bodies.push_back(nlohmann::json{{"ItemInstanceId", item["ItemInstanceId"]}, {"ConsumeCount", 1}}.dump());
    }
    consumes.push_back(std::move(r));
    consumeBodies.push_back(std::move(bodies));
  }
  RunCase("grant, 1 item (empty)", o, port, grants);
  RunCase("updateRootEntry", o, port, roots);
  RunCase("updateRootEntry attendance", o, port, attendance);
  RunCase("updateRootEntry AD", o, port, ads);
  RunCase("updateRootEntry Shop", o, port, shop);
  RunCase("grant by live rank", o, port, rankGrants);
  RunCase("consume", o, port, consumes, consumeBodies);
  // Store receipts: each connection's player sends receipts of its own, each new (signed here with the
  // server's store key, as its issuer would), so every check counts a purchase.
  {
    const backend::StoreIssuer issuer(kStoreKey);
    std::vector<Request> receipts;
    std::vector<std::vector<std::string>> receiptBodies;
    for (size_t i = 0; i < tickets.size(); ++i) {
      receipts.push_back({"/Client/ValidateStorePurchase", "", tickets[i], "", ""});
      std::vector<std::string> bodies;
      for (size_t n = 0; n < perConnection; ++n) {
        auto issued = issuer.Issue("BenchPaid", ids[i], 0);
        bodies.push_back(nlohmann::json{{"ReceiptJson", issued.receiptJson}, {"Signature", issued.signature}}.dump());
      }
      receiptBodies.push_back(std::move(bodies));
    }
    RunCase("store receipt check", o, port, receipts, receiptBodies);
  }
  // Inventories of 50 belong to players of their own.
  std::vector<std::string> mailPlayers;
  for (size_t i = 0; i < tickets.size(); ++i) {
    std::string customId = "bench-mail-" + std::to_string(i);
    auto login = Call(port, "/Client/LoginWithCustomID", nlohmann::json{{"CustomId", customId}, {"CreateAccount", true}}.dump());
    std::string ticket = login["data"]["SessionTicket"];
    std::string id = login["data"]["PlayFabId"];
    Call(port, "/Server/GrantItemsToUser",
         nlohmann::json{{"PlayFabId", id}, {"ItemIds", std::vector<std::string>(50, "BenchMail")}}.dump(), "", kOperatorKey);
    inventories[i].ticket = ticket;
    mailPlayers.push_back(id);
  }
  RunCase("inventory of 50", o, port, inventories);
  // A full mail box: the same players with 100 items each.
  for (const std::string& id : mailPlayers)
    Call(port, "/Server/GrantItemsToUser",
         nlohmann::json{{"PlayFabId", id}, {"ItemIds", std::vector<std::string>(50, "BenchMail")}}.dump(), "", kOperatorKey);
  RunCase("inventory of 100", o, port, inventories);
  if (o.bigTable > 0) {
    auto start = Clock::now();
    FillItems(database, o.bigTable);
    std::printf("filled the item table with %ld rows in %.1f s\n", o.bigTable,
                std::chrono::duration<double>(Clock::now() - start).count());
    RunCase("grant, 1 item (big table)", o, port, grants);
  }
  if (o.bigHolder > 0) {  // every connection grants to the one player holding them all
    auto start = Clock::now();
    FillItems(database, o.bigHolder, ids[0]);
    std::printf("gave one player %ld items in %.1f s\n", o.bigHolder, std::chrono::duration<double>(Clock::now() - start).count());
    RunCase("grant, 1 item (big holder)", o, port, {grants[0]});
  }
}

// ---- chat ---------------------------------------------------------------------------------------------------

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    out += k + '=';
    for (unsigned char c : v) {
      if (std::isalnum(c)) out += static_cast<char>(c);
      else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
  }
  return out;
}

Request ChatGet(const std::string& path, const std::string& ticket) {
  Request r{path, "", ticket, "", ""};
  r.method = "GET";
  return r;
}
Request ChatPost(const std::string& text, const std::string& ticket) {
  Request r{"/Chat/SendChatText_test.php", Form({{"TEXT", text}, {"TEXT_TYPE", "normal"}, {"GRADE", ""}}), ticket, "", ""};
  r.contentType = "application/x-www-form-urlencoded";
  return r;
}

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// One chat player at the game's pace on a connection of its own. A poller is a chat window: every 1.5 s the
// newest index, and the lines after the last one seen when it moved. A poster writes a line a second, each
// carrying its send time ("t<micros>"), so a poller knows how long a line took to reach it.
class ChatClient : public std::enable_shared_from_this<ChatClient> {
 public:
  ChatClient(asio::io_context& ioc, uint16_t port, std::string ticket, Clock::time_point deadline, double startDelay,
             bool poster)
      : stream_(ioc), timer_(ioc), port_(port), ticket_(std::move(ticket)), deadline_(deadline),
        startDelay_(startDelay), poster_(poster) {}
  void Start() {
    stream_.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_),
                          [self = shared_from_this()](beast::error_code ec) {
                            if (ec) return void(++self->errors);
                            self->stream_.socket().set_option(asio::ip::tcp::no_delay(true));
                            self->Wait(self->startDelay_);
                          });
  }
  std::vector<float> polls, deliveries;  // ms
  long errors = 0, posted = 0, refused = 0;

 private:
  void Wait(double seconds) {
    timer_.expires_after(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
    timer_.async_wait([self = shared_from_this()](beast::error_code) {
      if (Clock::now() >= self->deadline_) return;
      if (self->poster_) self->PostLine();
      else self->Poll();
    });
  }
  // One request; `then` gets the answer (status and body).
  void Exchange(http::verb verb, const std::string& target, std::string body,
                std::function<void(unsigned, const std::string&)> then) {
    req_ = {verb, target, 11};
    req_.set(http::field::host, "127.0.0.1");
    req_.set("X-Session-Ticket", ticket_);
    if (verb == http::verb::post) req_.set(http::field::content_type, "application/x-www-form-urlencoded");
    req_.body() = std::move(body);
    req_.keep_alive(true);
    req_.prepare_payload();
    sent_ = Clock::now();
    http::async_write(stream_, req_, [self = shared_from_this(), then](beast::error_code ec, size_t) {
      if (ec) return void(++self->errors);
      self->res_ = {};
      http::async_read(self->stream_, self->buffer_, self->res_, [self, then](beast::error_code ec, size_t) {
        if (ec) return void(++self->errors);
        then(self->res_.result_int(), self->res_.body());
      });
    });
  }
  void PostLine() {
    Exchange(http::verb::post, "/Chat/SendChatText_test.php",
             Form({{"TEXT", "t" + std::to_string(NowMicros())}, {"TEXT_TYPE", "normal"}, {"GRADE", ""}}),
             [this](unsigned status, const std::string&) {
               ++(status == 200 ? posted : refused);
               Wait(1.0);
             });
  }
  void Poll() {
    Exchange(http::verb::get, "/Chat/MaxChatIndex.txt", "", [this](unsigned status, const std::string& body) {
      if (status != 200) ++errors;
      polls.push_back(std::chrono::duration<float, std::milli>(Clock::now() - sent_).count());
      int64_t newest = std::atoll(body.c_str());
      if (known_ < 0 || newest == known_) {
        if (known_ < 0) known_ = newest;  // only lines posted from here on are timed
        return Wait(1.5);
      }
      Exchange(http::verb::get, "/Chat/LoadChatText_test.php?last=" + std::to_string(known_), "",
               [this](unsigned, const std::string& lines) {
                 int64_t now = NowMicros();
                 for (size_t at = 0; at < lines.size();) {
                   size_t end = lines.find('#', at);
                   std::string record = lines.substr(at, end == std::string::npos ? std::string::npos : end - at);
                   at = end == std::string::npos ? lines.size() : end + 1;
                   size_t message = record.find('@', record.find('@') + 1) + 1;
                   if (message < record.size() && record[message] == 't')
                     deliveries.push_back(static_cast<float>(now - std::atoll(record.c_str() + message + 1)) / 1000.0f);
                   known_ = std::max<int64_t>(known_, std::atoll(record.c_str() + record.rfind('@') + 1));
                 }
                 Wait(1.5);
               });
    });
  }

  beast::tcp_stream stream_;
  asio::steady_timer timer_;
  uint16_t port_;
  std::string ticket_;
  Clock::time_point deadline_, sent_;
  double startDelay_;
  bool poster_;
  int64_t known_ = -1;  // the newest index seen; -1 before the first poll
  http::request<http::string_body> req_;
  http::response<http::string_body> res_;
  beast::flat_buffer buffer_;
};

// `pollers` chat windows on `ports` in turn (two servers on one PostgreSQL database: half on each), while
// the posters write on the first.
void RunChatPollers(const char* name, const Options& o, const std::vector<uint16_t>& ports,
                    const std::vector<std::string>& pollerTickets, const std::vector<std::string>& posterTickets) {
  if (!o.only.empty() && std::string(name).find(o.only) == std::string::npos) return;
  asio::io_context ioc;
  double seconds = std::max(10.0, o.seconds);
  auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  std::vector<std::shared_ptr<ChatClient>> pollers, posters;
  for (size_t i = 0; i < pollerTickets.size(); ++i) {
    pollers.push_back(std::make_shared<ChatClient>(ioc, ports[i % ports.size()], pollerTickets[i], deadline,
                                                   1.5 * static_cast<double>(i) / static_cast<double>(pollerTickets.size()),
                                                   false));
    pollers.back()->Start();
  }
  for (size_t i = 0; i < posterTickets.size(); ++i) {
    posters.push_back(std::make_shared<ChatClient>(ioc, ports[0], posterTickets[i], deadline,
                                                   1.0 + static_cast<double>(i) / static_cast<double>(posterTickets.size()),
                                                   true));
    posters.back()->Start();
  }
  std::vector<std::thread> threads;
  for (int i = 0; i < o.clientThreads; ++i) threads.emplace_back([&] { ioc.run(); });
  for (auto& t : threads) t.join();
  std::vector<float> polls, deliveries;
  long errors = 0, posted = 0, refused = 0;
  for (auto& p : pollers) {
    polls.insert(polls.end(), p->polls.begin(), p->polls.end());
    deliveries.insert(deliveries.end(), p->deliveries.begin(), p->deliveries.end());
    errors += p->errors;
  }
  for (auto& p : posters) {
    posted += p->posted;
    refused += p->refused;
  }
  std::sort(polls.begin(), polls.end());
  std::sort(deliveries.begin(), deliveries.end());
  std::printf("%-26s poll p50 %6.2f ms  p99 %6.2f ms | line to poller p50 %6.0f ms  p99 %6.0f ms  max %6.0f ms"
              "  (%zu polls, %zu deliveries of %ld lines, %ld refused, %ld errors, %zu pollers on %zu servers)\n",
              name, Percentile(polls, 0.5), Percentile(polls, 0.99), Percentile(deliveries, 0.5),
              Percentile(deliveries, 0.99), deliveries.empty() ? 0.0 : deliveries.back(), polls.size(),
              deliveries.size(), posted, refused, errors, pollers.size(), ports.size());
  std::fflush(stdout);
}

// The chat cases: the index poll, a fetch of the newest 50, a post, and 1,000 pollers at the game's pace
// while 20 players post a line a second (on PostgreSQL also across two server processes).
void RunChat(const Options& o, uint16_t port, const std::string& database, const std::vector<std::string>& tickets) {
  std::vector<Request> polls, fetches, posts;
  for (size_t i = 0; i < tickets.size(); ++i) {
    Call(port, "/Client/UpdateUserTitleDisplayName", nlohmann::json{{"DisplayName", "Bench" + std::to_string(i)}}.dump(),
         tickets[i]);
    polls.push_back(ChatGet("/Chat/MaxChatIndex.txt", tickets[i]));
    fetches.push_back(ChatGet("/Chat/LoadChatText_test.php?last=0", tickets[i]));
    posts.push_back(ChatPost("<color=white>bench line " + std::to_string(i) + "</color>", tickets[i]));
  }
  RunCase("chat post", o, port, posts);  // first: the fetch case then reads full answers
  RunCase("chat index poll", o, port, polls);
  RunCase("chat fetch 50", o, port, fetches);
  const char* pollersName = "chat 1000 pollers";
  if (!o.only.empty() && std::string(pollersName).find(o.only) == std::string::npos) return;
  std::vector<std::string> pollerTickets, posterTickets;
  for (int i = 0; i < 1000; ++i) {
    auto answer = Call(port, "/Client/LoginWithCustomID",
                       nlohmann::json{{"CustomId", "chat-poller-" + std::to_string(i)}, {"CreateAccount", true}}.dump());
    pollerTickets.push_back(answer["data"]["SessionTicket"]);
  }
  for (size_t i = 0; i < 20 && i < tickets.size(); ++i) posterTickets.push_back(tickets[i]);
  RunChatPollers(pollersName, o, {port}, pollerTickets, posterTickets);
  if (o.postgres.empty()) return;
  // A second server process on the same database: half the pollers read there.
  uint16_t second = 0;
  pid_t other = StartServer(o, database, "", second);
  if (other > 0 && second != 0) RunChatPollers("chat 1000 pollers, 2 procs", o, {port, second}, pollerTickets, posterTickets);
  if (other > 0) {
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
  }
}

// ---- the save and the watch -----------------------------------------------------------------------------

// A save run's three updates for a save of about `bytes`, as the game sends them: the whole save under
// "GameData" indented two spaces, the same members compact as one part (a save this size fits one) with the
// part keys beyond it removed, and the compact summary "LastSaveInfo".
std::vector<std::string> SaveRunBodies(size_t bytes, size_t player) {
  using Ordered = nlohmann::ordered_json;
  Ordered members = Ordered::object();
  size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    const std::string key = "Entity_Item_" + std::to_string(i) + "_Level";
    Ordered member = i % 4 == 3 ? Ordered{{"value", R"({"slots":[1,2,3],"r":)" + std::to_string(player) + "}"}, {"type", "ObscuredString"}}
                                : Ordered{{"value", std::to_string(i * 11 + static_cast<int>(player))}, {"type", "Int"}};
    size += key.size() + member.dump(2).size() + 12;  // the member's share of the indented whole
    members[key] = std::move(member);
  }
  Ordered whole = {{"ObscuredPrefs", members}};
  Ordered part = {{"Data", {{"GameData_Part1", members.dump()}}}, {"KeysToRemove", Ordered::array()}};
  for (int n = 2; n <= 10; ++n) part["KeysToRemove"].push_back("GameData_Part" + std::to_string(n));
  const Ordered info = {{"Name", "bench-player-" + std::to_string(player)}, {"Time", "2026-01-01 09:00:00"}, {"Lv", "57"}};
  return {Ordered{{"Data", {{"GameData", whole.dump(2)}}}}.dump(), part.dump(),
          Ordered{{"Data", {{"LastSaveInfo", info.dump()}}}}.dump()};
}

// "save run": each connection's player uploads a 64 KB save again and again, the run's three updates one
// after the other on its connection (the game sends them at once, so this is the slower case); the rate and
// the latencies are a whole run's. "watch pass": the running game's two checks, half the connections each,
// on players that hold that save: the user data keys it tests and the title data keys, one pass a request.
void RunSaveAndWatch(const Options& o, uint16_t port, const std::vector<std::string>& tickets) {
  std::vector<Request> runs, passes;
  for (size_t i = 0; i < tickets.size(); ++i) {
    Request run{"/Client/UpdateUserData", "", tickets[i], "", ""};
    run.turn = SaveRunBodies(64 * 1024, i);
    runs.push_back(std::move(run));
    passes.push_back(i % 2 == 0 ? Request{"/Client/GetUserData", R"({"Keys":["PlayFabSessionKey","Lock"]})", tickets[i], "", ""}
                                : Request{"/Client/GetTitleData", R"({"Keys":["MaintenanceGoogle","AppVersionGoogle"]})",
                                          tickets[i], "", ""});
  }
  RunCase("save run (3 updates, 64 KB)", o, port, runs);
  for (const Request& run : runs)  // the watch reads beside a saved game, whichever cases ran
    for (const std::string& body : run.turn) Call(port, run.path, body, run.ticket);
  RunCase("watch pass", o, port, passes);
}

// ---- operator notices ---------------------------------------------------------------------------------------

// A webhook receiver that takes connections and never reads or answers them: the server's poster waits out
// its time-out on each notice while the route goes on answering at once.
class HangingReceiver {
 public:
  HangingReceiver() : acceptor_(ioc_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    Accept();
    thread_ = std::thread([this] { ioc_.run(); });
  }
  ~HangingReceiver() {
    ioc_.stop();
    thread_.join();
  }
  uint16_t port() const { return acceptor_.local_endpoint().port(); }
  size_t connections() const { return held_.size(); }

 private:
  void Accept() {
    acceptor_.async_accept([this](beast::error_code ec, asio::ip::tcp::socket socket) {
      if (!ec) held_.push_back(std::move(socket));
      Accept();
    });
  }
  asio::io_context ioc_;
  asio::ip::tcp::acceptor acceptor_;
  std::vector<asio::ip::tcp::socket> held_;
  std::thread thread_;
};

void RunNotices(const Options& o, uint16_t port, pid_t pid, const std::vector<std::string>& tickets) {
  std::vector<Request> notices;
  for (size_t i = 0; i < tickets.size(); ++i)
    notices.push_back({"/Client/PostOperatorNotice",
                       nlohmann::json{{"Type", i % 2 ? "ToDev" : "Purchase"},
                                      {"Content", "bench-player-" + std::to_string(i) + "/package_optiondice_001 구매Linux"}}
                           .dump(),
                       tickets[i], "", ""});
  RunCase("operator notice (hanging)", o, port, notices);
  if (o.notices <= 0) return;
  const char* name = "operator notices, memory";
  if (!o.only.empty() && std::string(name).find(o.only) == std::string::npos) return;
  const long before = RssKiB(pid);
  RunCase(name, o, port, notices, {}, o.notices);
  std::printf("%-26s %ld notices: server RSS before %ld KiB, after %ld KiB (%+ld KiB)\n", name, o.notices, before,
              RssKiB(pid), RssKiB(pid) - before);
  std::fflush(stdout);
}

void RunAll(const Options& o, const std::string& database, const char* label) {
  HangingReceiver receiver;
  hangingReceiverPort = receiver.port();
  uint16_t port = 0;
  auto catalogFile = std::filesystem::temp_directory_path() / ("idlecats-load-catalog-" + std::to_string(getpid()) + ".json");
  std::ofstream(catalogFile) << kBenchCatalog;
  pid_t pid = StartServer(o, database, catalogFile.string(), port);
  serverPid = pid;
  if (pid <= 0 || port == 0) {
    std::fprintf(stderr, "the server did not start\n");
    return;
  }
  std::printf("== %s, %u cores, %d server threads, %d client threads, %.1f s per case\n", label,
              std::thread::hardware_concurrency(), o.serverThreads, o.clientThreads, o.seconds);
  if (o.serverCore >= 0) std::printf("server on core %d alone\n", o.serverCore);
  if (o.serverFiles > 0) std::printf("server open-files limit %ld\n", o.serverFiles);
  std::printf("server RSS at start: %ld KiB\n", RssKiB(pid));
  std::vector<Request> logins, updates, bigUpdates, titles, times;
  std::vector<Request> submits, tops, arounds;  // statistics and leaderboards
  std::vector<std::string> tickets, ids;  // the players, for the inventory cases
  std::string value(1024, 'x');
  for (int i = 0; i < o.connections; ++i) {
    std::string customId = "bench-player-" + std::to_string(i);
    nlohmann::json login = {{"CustomId", customId}, {"CreateAccount", true}};
    auto answer = Call(port, "/Client/LoginWithCustomID", login.dump());
    std::string ticket = answer["data"]["SessionTicket"];
    tickets.push_back(ticket);
    ids.push_back(answer["data"]["PlayFabId"]);
    logins.push_back({"/Client/LoginWithCustomID", nlohmann::json{{"CustomId", customId}}.dump(), "", "", ""});
    updates.push_back({"/Client/UpdateUserData", nlohmann::json{{"Data", {{"GameData_Part1", value}}}}.dump(), ticket, "", ""});
    // A whole save's size: what reading and checking a large body costs per megabyte.
    bigUpdates.push_back({"/Client/UpdateUserData",
                          nlohmann::json{{"Data", {{"GameData_Whole", std::string(1024 * 1024 - 64, 'x')}}}}.dump(), ticket,
                          "", ""});
    titles.push_back({"/Client/GetTitleData", "{}", ticket, "", ""});
    times.push_back({"/Client/GetTime", "{}", ticket, "", ""});
    // statistics: each submit changes the cat value twice (the latest is kept), so no submit is a no-op
    nlohmann::json stats = nlohmann::json::array({{{"StatisticName", "CatLvRank"}, {"Value", 2 * i}},
                                                  {{"StatisticName", "CatLvRank"}, {"Value", 2 * i + 1}}});
    submits.push_back({"/Client/UpdatePlayerStatistics", nlohmann::json{{"Statistics", stats}}.dump(), ticket, "", ""});
    tops.push_back({"/Client/GetLeaderboard", R"({"StatisticName":"StageRank","StartPosition":0,"MaxResultsCount":100})",
                    ticket, "", ""});
    arounds.push_back({"/Client/GetLeaderboardAroundPlayer", R"({"StatisticName":"StageRank","MaxResultsCount":1})",
                       ticket, "", ""});
  }
  {
    asio::io_context ioc;
    beast::tcp_stream s(ioc);
    s.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    for (const char* kv : {"MaintenanceGoogle", "AppVersionGoogle", "MaintenanceMessageGoogle"}) {
      http::request<http::string_body> req(http::verb::post, "/Server/SetTitleData", 11);
      req.set(http::field::host, "127.0.0.1");
      req.set("X-Operator-Key", "bench-operator-key");
      req.body() = nlohmann::json{{"Key", kv}, {"Value", "false"}}.dump();
      req.prepare_payload();
      http::write(s, req);
      beast::flat_buffer b;
      http::response<http::string_body> res;
      http::read(s, b, res);
    }
  }
  for (int i = 0; i < o.connections; ++i)  // a stage value per player, for the operator's leaderboard
    Call(port, "/Client/UpdatePlayerStatistics",
         nlohmann::json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", 100 + i}}}}}.dump(), submits[i].ticket);
  RunCase("login (existing id)", o, port, logins);
  RunCase("user-data update 1 KB", o, port, updates);
  RunCase("title data", o, port, titles);
  RunCase("server time", o, port, times);
  RunCase("statistics submit (2 changes)", o, port, submits);
  RunCase("leaderboard top 100", o, port, tops);
  RunCase("leaderboard around player", o, port, arounds);
  RunNotices(o, port, pid, tickets);
  RunInventory(o, port, database, tickets, ids);
  RunChat(o, port, database, tickets);
  RunSaveAndWatch(o, port, tickets);
  // Last: once a player holds a megabyte, each of their later writes costs more.
  RunCase("user-data update 1 MB", o, port, bigUpdates);
  std::vector<Request> eightMb;  // refused once read (a value is at most 2 MB): the read is the load
  for (int i = 0; i < std::min(o.bigSenders, o.connections); ++i)
    eightMb.push_back({"/Client/UpdateUserData",
                       nlohmann::json{{"Data", {{"GameData_Whole", std::string(8 * 1024 * 1024 - 64, 'x')}}}}.dump(),
                       tickets[static_cast<size_t>(i)], "", ""});
  RunUnderLoad(o, port, pid, logins[0], eightMb);
  RunAddressLogins(o, port, pid);
  RunFuzzedPasses(o, port, pid, tickets);
  std::printf("server RSS after: %ld KiB\n", RssKiB(pid));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::filesystem::remove(catalogFile);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli{"ServerLoad: drives idlecats-server over loopback and prints requests per second"};
  cli.add_option("--seconds", o.seconds, "seconds per case")->check(CLI::PositiveNumber);
  cli.add_option("--connections", o.connections, "client connections")->check(CLI::PositiveNumber);
  cli.add_option("--client-threads", o.clientThreads, "client threads")->check(CLI::PositiveNumber);
  cli.add_option("--server-threads", o.serverThreads, "server I/O threads")->check(CLI::PositiveNumber);
  cli.add_option("--postgres", o.postgres, "postgresql:// address (default: a SQLite file)");
  cli.add_option("--case", o.only, "run only the cases whose names contain this text");
  cli.add_option("--big-table", o.bigTable, "item rows before the second grant case (0: skip it)");
  cli.add_option("--big-holder", o.bigHolder, "items one player holds before the third grant case (0: skip it)");
  cli.add_option("--slow", o.slow, "slow connections in the load case")->check(CLI::NonNegativeNumber);
  cli.add_option("--big-senders", o.bigSenders, "senders of 8 MB bodies in the load case")->check(CLI::NonNegativeNumber);
  cli.add_option("--server-core", o.serverCore, "the one core the server runs on")->check(CLI::NonNegativeNumber);
  cli.add_option("--address-logins", o.addressLogins, "logins of the many-addresses memory case (0: skip it)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--addresses", o.addresses, "loopback addresses those logins come from")->check(CLI::Range(1L, 16'000'000L));
  cli.add_option("--fuzzed", o.fuzzed, "requests of each of the three noise passes (0: skip them)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--server-files", o.serverFiles, "the server's open-files limit")->check(CLI::PositiveNumber);
  cli.add_option("--notices", o.notices, "operator notices of the memory case (0: skip it)")->check(CLI::NonNegativeNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "ServerLoad: %s\n", e.what());
    return 2;
  }
  // The slow connections need descriptors beyond the usual soft limit (the server child inherits it too).
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  if (o.postgres.empty()) {
    auto dir = std::filesystem::temp_directory_path() / ("idlecats-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    RunAll(o, (dir / "server.db").string(), "SQLite");
    std::filesystem::remove_all(dir);
    if (const char* pg = std::getenv("IDLECATS_BENCH_PG")) o.postgres = pg;
  }
  if (!o.postgres.empty()) RunAll(o, o.postgres, "PostgreSQL");
  return 0;
}
