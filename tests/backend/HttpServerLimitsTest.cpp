// What one client cannot take from the others: idle sockets beyond the connection cap, a header sent byte by
// byte, bodies announced and never sent, bodies larger than their route takes, descriptors run out.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/http/AnswerSlots.h"
#include "backend/http/HttpServer.h"
#include "tests/backend/ServerProcess.h"
#include "tests/backend/TestServer.h"

using namespace std::chrono_literals;

namespace {

// One plain socket to the server, so a test can send exactly the bytes it wants and see the connection end.
class RawConnection {
 public:
  // `from`: the loopback address the connection comes from (the whole 127/8 reaches the server).
  explicit RawConnection(uint16_t port, const char* from = nullptr) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (from && fd_ >= 0) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      inet_pton(AF_INET, from, &local.sin_addr);
      if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return connected_; }
  void Send(const std::string& bytes) { (void)!send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // What arrives until the server closes the connection or `wait` passes; `closed` says which.
  std::string Receive(std::chrono::milliseconds wait, bool* closed = nullptr) {
    std::string got;
    auto until = std::chrono::steady_clock::now() + wait;
    if (closed) *closed = false;
    while (true) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left <= 0ms) break;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[4096];
      ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        break;
      }
      got.append(buf, static_cast<size_t>(n));
      if (got.find("\r\n\r\n") != std::string::npos && !closed) break;  // a whole answer header is enough
    }
    return got;
  }
  // Sends a whole small POST and returns the answer's status (0: none).
  int Post(const std::string& target, const std::string& body = "{}", std::chrono::milliseconds wait = 5s) {
    Send("POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body);
    std::string answer = Receive(wait);
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

class HttpServerLimits : public ::testing::Test {
 protected:
  void Start(backend::HttpOptions options) {
    server_ = std::make_unique<backend::HttpServer>(std::move(options), [](const backend::HttpRequest& r) {
      return backend::HttpResponse{200, "{\"size\":" + std::to_string(r.body.size()) + "}"};
    });
    server_->Start();
  }
  uint16_t port() const { return server_->port(); }
  std::unique_ptr<backend::HttpServer> server_;
};

// Whether the cap is held by idle sockets, by headers sent a piece at a time or by both, the connection
// waiting the longest for a whole header makes room and a client sending its request is answered.
TEST_F(HttpServerLimits, AtTheConnectionCapTheLongestWaitingConnectionMakesRoom) {
  struct Case {
    const char* name;
    bool dripping[3];  // per held connection, oldest first: a header begun and never finished, or idle
  };
  for (const Case& c : {Case{"idle", {false, false, false}}, Case{"dripping a header", {true, true, true}},
                        Case{"a dripper oldest, then idle", {true, false, false}},
                        Case{"idle oldest, then drippers", {false, true, true}}}) {
    SCOPED_TRACE(c.name);
    backend::HttpOptions o;
    o.maxConnections = 3;
    Start(o);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (bool dripping : c.dripping) {
      held.push_back(std::make_unique<RawConnection>(port()));
      if (dripping) held.back()->Send("POST /x HTTP/1.1\r\nHo");
      std::this_thread::sleep_for(50ms);  // accepted in this order, so the first waits the longest
    }
    RawConnection control(port());
    EXPECT_EQ(control.Post("/x"), 200);
    bool closed = false;
    held[0]->Receive(2s, &closed);
    EXPECT_TRUE(closed) << "the connection waiting the longest was not closed";
    held[2]->Receive(200ms, &closed);
    EXPECT_FALSE(closed);
    if (!c.dripping[2]) {
      EXPECT_EQ(held[2]->Post("/x"), 200);
    }
  }
}

TEST_F(HttpServerLimits, AHeaderSentTooSlowlyIsCutWhileAnIdleConnectionMayWait) {
  backend::HttpOptions o;
  o.headerTimeout = 300ms;
  Start(o);
  RawConnection slow(port()), idle(port());
  slow.Send("POST /x HTTP/1.1\r\nHo");
  bool closed = false;
  slow.Receive(3s, &closed);
  EXPECT_TRUE(closed) << "a stalled header held its connection past the header deadline";
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(idle.Post("/x"), 200) << "a connection waiting for its next request is not a slow header";
}

TEST_F(HttpServerLimits, BodiesAreBoundedByTheirRouteAndByTheMemoryBudget) {
  backend::HttpOptions o;
  o.smallBodyBytes = 4 * 1024;
  o.maxBodyBytes = 3 * 1024 * 1024;  // beyond the HTTP parser's own default of 1 MB
  o.largeBodyTargets = {"/big"};
  o.inFlightBudgetBytes = 3 * 1024 * 1024 + 512 * 1024;
  Start(o);
  struct Case {
    const char* target;
    size_t size;
    int status;
  } cases[] = {{"/small", 4 * 1024, 200}, {"/small", 4 * 1024 + 1, 413}, {"/small?q=1", 5000, 413},
               {"/big", 3 * 1024 * 1024, 200},  {"/big", 3 * 1024 * 1024 + 1, 413}};
  for (const auto& c : cases) {
    RawConnection conn(port());
    EXPECT_EQ(conn.Post(c.target, std::string(c.size, 'a')), c.status) << c.target << " " << c.size;
  }

  // A body announced and never sent holds its share of the budget: the next one that does not fit is
  // refused at once (503), and the share comes back when that connection goes.
  auto stalled = std::make_unique<RawConnection>(port());
  stalled->Send("POST /big HTTP/1.1\r\nHost: x\r\nContent-Length: 3000000\r\n\r\n");
  std::this_thread::sleep_for(200ms);
  {
    RawConnection next(port());
    EXPECT_EQ(next.Post("/big", std::string(1024 * 1024, 'b')), 503);
  }
  stalled.reset();
  std::this_thread::sleep_for(300ms);
  RawConnection after(port());
  EXPECT_EQ(after.Post("/big", std::string(1024 * 1024, 'b')), 200);
}

// One address announces large bodies and sends nothing more until its share of the in-flight budget is spent;
// from then on its requests are refused, while a login from another address is answered at once, at a roomy
// budget and at the smallest one the settings allow.
TEST_F(HttpServerLimits, OneAddressHoldingItsShareOfTheBudgetLeavesRoomForTheOthers) {
  constexpr size_t kSmall = 4 * 1024, kLarge = 1024 * 1024;
  struct Case {
    size_t budget;
    int largeHeld;  // uploads the one address gets in before its share is spent
  } cases[] = {{8 * kLarge, 2}, {kLarge + backend::InFlightReserveBytes(kSmall), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.budget);
    backend::HttpOptions o;
    o.smallBodyBytes = kSmall;
    o.maxBodyBytes = kLarge;
    o.largeBodyTargets = {"/big"};
    o.inFlightBudgetBytes = c.budget;
    o.inFlightAddressShare = 0.25;
    Start(o);
    std::vector<std::unique_ptr<RawConnection>> slow;
    auto announce = [&](const char* target, size_t length) {
      slow.push_back(std::make_unique<RawConnection>(port(), "127.0.0.2"));
      EXPECT_TRUE(slow.back()->connected());
      slow.back()->Send(std::string("POST ") + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                        std::to_string(length) + "\r\n\r\n{");
      return slow.back()->Receive(300ms);  // nothing while the body is awaited; a 503 once the share is spent
    };
    int held = 0;
    while (held < 10 && announce("/big", kLarge).empty()) ++held;
    EXPECT_EQ(held, c.largeHeld);
    EXPECT_TRUE(announce("/small", kSmall).starts_with("HTTP/1.1 503")) << "the address's small requests share its part";

    RawConnection control(port());
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(control.Post("/login", R"({"CustomId":"control"})"), 200);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    slow.clear();
    server_->Stop();
  }
}

// Readers that never read hold their answers: one owner gets only its few slots of large answers, the others
// are unaffected, and a slot comes back when its connection goes.
TEST(HttpServerAnswerSlots, AnOwnerHoldsOnlyAFewLargeAnswersThatAreNotRead) {
  backend::AnswerSlots slots(2);
  const std::string big(8 * 1024 * 1024, 'x');  // far beyond what the sockets' buffers take in
  backend::HttpServer server({}, [&](const backend::HttpRequest& r) {
    backend::HttpResponse out{200, big};
    if (!(out.hold = slots.TryTake(std::string(r.target)))) return backend::HttpResponse{429, "{}"};
    return out;
  });
  server.Start();
  std::vector<std::unique_ptr<RawConnection>> unread;
  for (int i = 0; i < 2; ++i) {
    unread.push_back(std::make_unique<RawConnection>(server.port()));
    unread.back()->Send("POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
  }
  std::this_thread::sleep_for(300ms);
  RawConnection third(server.port()), other(server.port());
  EXPECT_EQ(third.Post("/a", ""), 429);
  EXPECT_EQ(other.Post("/b", ""), 200);
  unread[0].reset();
  auto until = std::chrono::steady_clock::now() + 5s;
  int again = 0;
  while ((again = RawConnection(server.port()).Post("/a", "")) == 429 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(again, 200) << "the slot of a connection that went never came back";
  server.Stop();
}

TEST(HttpServerDescriptors, TheConnectionCapLeavesTheServerItsOwnFilesAtAnyOpenFilesLimit) {
  struct Case {
    int configured;
    uint64_t fileLimit;
    int cap;
  } cases[] = {
      {4096, 0, 4096},           // no limit: as configured
      {4096, 64, 32},            // a limit below twice the reserve leaves half of it
      {10, 64, 10},              // a cap below what the limit leaves stays
      {4096, 256, 224},          // above the limit: what the limit leaves after the reserve
      {4096, 1024, 992},
      {500, 1024, 500},
      {4096, 65536, 4096},
      {100000, 65536, 65504},
      {0, 1024, 1},              // never below one connection
  };
  for (const auto& c : cases)
    EXPECT_EQ(backend::EffectiveConnectionCap(c.configured, c.fileLimit), c.cap)
        << c.configured << " connections at " << c.fileLimit << " files";
}

// A server under a 256-file limit, configured for 4,096 connections, with 400 idle clients: the cap follows
// the limit, so the oldest idle connections make room and a new player still logs in. The server runs in a
// child process, so that only it is under the limit.
TEST(HttpServerDescriptors, UnderASmallOpenFilesLimitIdleClientsDoNotLockOutALogin) {
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    close(done[1]);
    rlimit files{256, 256};
    if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(2);
    {
      testing_backend::TestServer server("sqlite");
      server.settings.maxConnections = 4096;
      if (!server.Start()) _exit(3);
      uint16_t port = server.port();
      (void)!write(ready[1], &port, sizeof port);
      char byte;
      (void)!read(done[0], &byte, 1);  // until the parent closes its end
    }  // the server stops and its database folder goes
    _exit(0);  // never back into the test runner, which belongs to the parent
  }
  close(ready[1]);
  close(done[0]);
  uint16_t port = 0;
  ASSERT_EQ(read(ready[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 400; ++i) idle.push_back(std::make_unique<RawConnection>(port));
  std::this_thread::sleep_for(500ms);
  RawConnection control(port);
  EXPECT_EQ(control.Post("/Client/LoginWithCustomID", R"({"CustomId":"control-player","CreateAccount":true})", 10s),
            200);
  idle.clear();
  close(done[1]);
  close(ready[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the server process ended with " << status;
}

// Far more clients than the open-files limit allows: the cap follows the limit, so the oldest idle
// connections make room and a new login is answered within the header deadline.
TEST(HttpServerDescriptors, RunOutOfDescriptorsTheServerStillAnswersANewLogin) {
  REQUIRE_SERVER_BINARY();
  if (access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "no prlimit";
  auto db = std::filesystem::temp_directory_path() / ("idlecats-fd-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(db);
  testing_backend::ServerProcess server;
  ASSERT_TRUE(server.Start({"--listen", "127.0.0.1:0", "--threads", "2"},
                           {"IDLECATS_OPERATOR_KEY=k", "IDLECATS_DATABASE=" + db.string()},
                           {"/usr/bin/prlimit", "--nofile=64:64", "--"}));
  std::vector<std::unique_ptr<RawConnection>> idle;  // far more than the server has descriptors for
  for (int i = 0; i < 150; ++i) idle.push_back(std::make_unique<RawConnection>(server.port()));
  std::this_thread::sleep_for(300ms);
  RawConnection control(server.port());
  auto started = std::chrono::steady_clock::now();
  int status = control.Post("/Client/LoginWithCustomID", R"({"CustomId":"control-player","CreateAccount":true})", 14s);
  EXPECT_EQ(status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s) << "the login waited past the header deadline";
  idle.clear();
  server.Kill();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
}

}  // namespace
