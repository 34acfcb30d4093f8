// ServerLoad: drives an idlecats-server over loopback with many keep-alive connections and prints, per
// operation, requests per second and latency percentiles, with the server's memory before and after.
// The server runs in a forked child process (SQLite in a temporary folder, or --postgres URL), so its
// memory is its own.
//
//   ServerLoad [--seconds 3] [--connections 64] [--client-threads 4] [--server-threads 4] [--postgres URL]

// The response parser of Boost 1.74 trips a false maybe-uninitialized warning when inlined here.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <CLI/CLI.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "backend/Server.h"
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
};

// ---- the server child ---------------------------------------------------------------------------------------

pid_t StartServer(const Options& o, const std::string& database, uint16_t& port) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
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

// ---- load -------------------------------------------------------------------------------------------------

struct Request {
  std::string path, body, ticket, header, headerValue;
};

class LoadConnection : public std::enable_shared_from_this<LoadConnection> {
 public:
  LoadConnection(asio::io_context& ioc, uint16_t port, Request request, Clock::time_point deadline)
      : stream_(ioc), port_(port), deadline_(deadline) {
    req_ = {http::verb::post, request.path, 11};
    req_.set(http::field::host, "127.0.0.1");
    req_.set(http::field::content_type, "application/json");
    if (!request.ticket.empty()) req_.set("X-Session-Ticket", request.ticket);
    if (!request.header.empty()) req_.set(request.header, request.headerValue);
    req_.body() = request.body;
    req_.keep_alive(true);
    req_.prepare_payload();
    latencies_.reserve(200000);
  }
  void Start() {
    stream_.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_),
                          [self = shared_from_this()](beast::error_code ec) {
                            if (ec) return self->Fail();
                            self->stream_.socket().set_option(asio::ip::tcp::no_delay(true));
                            self->Send();
                          });
  }
  const std::vector<float>& latencies() const { return latencies_; }
  long errors() const { return errors_; }

 private:
  void Send() {
    if (Clock::now() >= deadline_) return;
    sent_ = Clock::now();
    http::async_write(stream_, req_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Fail();
      self->res_ = {};
      http::async_read(self->stream_, self->buffer_, self->res_, [self](beast::error_code ec, size_t) {
        if (ec) return self->Fail();
        if (self->res_.result_int() != 200)
          ++self->errors_;
        else
          self->latencies_.push_back(std::chrono::duration<float, std::milli>(Clock::now() - self->sent_).count());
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
};

void RunCase(const char* name, const Options& o, uint16_t port, const std::vector<Request>& requests) {
  asio::io_context ioc;
  auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(o.seconds * 1000));
  std::vector<std::shared_ptr<LoadConnection>> conns;
  for (int i = 0; i < o.connections; ++i) {
    conns.push_back(std::make_shared<LoadConnection>(ioc, port, requests[static_cast<size_t>(i) % requests.size()], deadline));
    conns.back()->Start();
  }
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < o.clientThreads; ++i) threads.emplace_back([&] { ioc.run(); });
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<float> all;
  long errors = 0;
  for (auto& c : conns) {
    all.insert(all.end(), c->latencies().begin(), c->latencies().end());
    errors += c->errors();
  }
  std::sort(all.begin(), all.end());
  auto pct = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))]; };
  std::printf("%-26s %9.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  (%zu ok, %ld errors, %d conns)\n", name,
              static_cast<double>(all.size()) / elapsed, pct(0.50), pct(0.99), all.empty() ? 0.0 : all.back(), all.size(),
              errors, o.connections);
  std::fflush(stdout);
}

// One blocking request, for the set-up.
nlohmann::json Call(uint16_t port, const std::string& path, const std::string& body, const std::string& ticket = "") {
  asio::io_context ioc;
  beast::tcp_stream s(ioc);
  s.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> req(http::verb::post, path, 11);
  req.set(http::field::host, "127.0.0.1");
  if (!ticket.empty()) req.set("X-Session-Ticket", ticket);
  req.body() = body;
  req.prepare_payload();
  http::write(s, req);
  beast::flat_buffer b;
  http::response<http::string_body> res;
  http::read(s, b, res);
  return nlohmann::json::parse(res.body());
}

void RunAll(const Options& o, const std::string& database, const char* label) {
  uint16_t port = 0;
  pid_t pid = StartServer(o, database, port);
  if (pid <= 0 || port == 0) {
    std::fprintf(stderr, "the server did not start\n");
    return;
  }
  std::printf("== %s, %u cores, %d server threads, %d client threads, %.1f s per case\n", label,
              std::thread::hardware_concurrency(), o.serverThreads, o.clientThreads, o.seconds);
  std::printf("server RSS at start: %ld KiB\n", RssKiB(pid));
  std::vector<Request> logins, updates, titles, times;
  std::string value(1024, 'x');
  for (int i = 0; i < o.connections; ++i) {
    std::string customId = "bench-player-" + std::to_string(i);
    nlohmann::json login = {{"CustomId", customId}, {"CreateAccount", true}};
    std::string ticket = Call(port, "/Client/LoginWithCustomID", login.dump())["data"]["SessionTicket"];
    logins.push_back({"/Client/LoginWithCustomID", nlohmann::json{{"CustomId", customId}}.dump(), "", "", ""});
    updates.push_back({"/Client/UpdateUserData", nlohmann::json{{"Data", {{"GameData_Part1", value}}}}.dump(), ticket, "", ""});
    titles.push_back({"/Client/GetTitleData", "{}", ticket, "", ""});
    times.push_back({"/Client/GetTime", "{}", ticket, "", ""});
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
  RunCase("login (existing id)", o, port, logins);
  RunCase("user-data update 1 KB", o, port, updates);
  RunCase("title data", o, port, titles);
  RunCase("server time", o, port, times);
  std::printf("server RSS after: %ld KiB\n", RssKiB(pid));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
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
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "ServerLoad: %s\n", e.what());
    return 2;
  }
  if (o.postgres.empty()) {
    auto dir = std::filesystem::temp_directory_path() / ("idlecats-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    RunAll(o, (dir / "server.db").string(), "SQLite");
    std::filesystem::remove_all(dir);
  } else {
    RunAll(o, o.postgres, "PostgreSQL");
  }
  return 0;
}
