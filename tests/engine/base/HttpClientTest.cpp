// Sections: fixture; round trips and encoding; HEAD; downloads; failures and time-outs; delivery order;
// cancel and shutdown.
#include "engine/base/HttpClient.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "tests/engine/base/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpDelivery;
using engine::HttpRequest;
using engine::HttpRequestPtr;
using namespace std::chrono_literals;
using Server = test::LoopbackHttpServer;

// ---- fixture ----

namespace {

// Binary mode keeps the bytes as stored. A file that can't be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Directory iteration has no fixed order, so the names are sorted to let tests compare whole
// lists.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A port nobody listens on: bound once to learn a free number, then closed.
unsigned short ClosedPort() {
  boost::asio::io_context io;
  // Port 0 lets the system pick a free port; the local acceptor closes it when the function
  // returns.
  boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  return a.local_endpoint().port();
}

// Changes the overall time-out and leaves the other options at their defaults.
engine::HttpOptions WithTimeout(std::chrono::milliseconds timeout) {
  engine::HttpOptions o;
  o.timeout = timeout;
  return o;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test its own folder, even when several test
    // processes run at once.
    dir_ = std::filesystem::temp_directory_path() /
           ("idlecats-http-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    server_.Route("GET", "/echo", Echo);
    server_.Route("POST", "/echo", Echo);
    // Holds its answer until the test raises "release" (or the server stops).
    server_.Route("GET", "/hold", [this](const Server::Request&) {
      server_.WaitFor("release");
      return Server::Response{200, {}, "held"};
    });
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Sends back what the server saw as JSON, so a test can check the request as it arrived and not
  // as the client meant to send it.
  static Server::Response Echo(const Server::Request& r) {
    nlohmann::json j = {{"method", r.method},  {"query", r.query},           {"body", r.body},
                        {"type", r.header("content-type")}, {"token", r.header("x-token")}};
    return {200, {{"Content-Type", "application/json"}}, j.dump()};
  }

  void Frame(HttpClient& client) {  // what the frame loop does first
    // BeginFrame puts finished requests on the queue and Drain runs their callbacks. In the other
    // order a completion would wait one more frame.
    client.BeginFrame();
    queue_.Drain();
  }

  // Real-time delivery has nothing to wait on, so these tests poll frames until the request is done.
  void FramesUntil(HttpClient& client, const std::function<bool()>& done) {
    // Gives up after ten seconds without failing the test, so callers check the outcome themselves
    // afterwards.
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < limit) {
      Frame(client);
      std::this_thread::sleep_for(1ms);
    }
  }

  // Clients are locals of the test bodies, so each is gone before this server and the queue it was
  // given are destroyed.
  Server server_;
  engine::MainThreadQueue queue_;
  std::filesystem::path dir_;
};

// ---- round trips and encoding ----

TEST_F(HttpClientTest, RequestsReachTheServerAsSentAndAnswersComeBackOnTheMainThread) {
  // Each row hides one sending method behind a common signature and lists what the echo must
  // report for it.
  struct Case {
    const char* name;
    std::function<HttpRequestPtr(HttpClient&, engine::HttpOptions, engine::HttpCallback)> send;
    const char* method;
    const char* query;
    const char* body;
    const char* type;
  };
  const std::string url = server_.Url("/echo");
  const Case cases[] = {
      {"get", [&](HttpClient& c, auto o, auto d) { return c.Get(url + "?page=2&q=cat", o, d); }, "GET",
       "page=2&q=cat", "", ""},
      {"json", [&](HttpClient& c, auto o, auto d) { return c.PostJson(url, nlohmann::json{{"gold", 12}}, o, d); },
       "POST", "", R"({"gold":12})", "application/json"},
      {"json text", [&](HttpClient& c, auto o, auto d) { return c.PostJson(url, std::string("[1,2]"), o, d); },
       "POST", "", "[1,2]", "application/json"},
      {"form",
       [&](HttpClient& c, auto o, auto d) {
         // Text is escaped byte by byte in UTF-8, so the first syllable becomes %EA%B3%A0; a space
         // becomes %20, not a plus sign.
         return c.PostForm(url, {{"NICK", "고양이 &=+"}, {"MSG", "hi"}}, o, d);
       },
       "POST", "", "NICK=%EA%B3%A0%EC%96%91%EC%9D%B4%20%26%3D%2B&MSG=hi", "application/x-www-form-urlencoded"},
  };
  HttpClient client(queue_, HttpDelivery::Deterministic);
  for (const auto& c : cases) {
    int calls = 0;
    engine::HttpOptions options;
    options.headers = {{"X-Token", "ticket-1"}};
    auto request = c.send(client, options, [&](const HttpRequest& r) {
      ++calls;
      // The request must already count as done inside its own callback.
      EXPECT_TRUE(r.isDone());
    });
    EXPECT_FALSE(request->isDone()) << "completion waits for the frame";
    // One frame is enough in deterministic mode, because BeginFrame waits for the answers to
    // requests already made.
    Frame(client);
    ASSERT_TRUE(request->isDone()) << c.name;
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_TRUE(request->succeeded()) << c.name << ": " << request->error();
    const auto& r = request->response();
    EXPECT_EQ(r.status, 200) << c.name;
    EXPECT_EQ(r.header("content-type"), "application/json") << c.name;
    // The body is the server's own account of the request, so these checks cover method, query,
    // body, type and custom header in one go.
    auto echo = nlohmann::json::parse(r.body);
    EXPECT_EQ(echo["method"], c.method) << c.name;
    EXPECT_EQ(echo["query"], c.query) << c.name;
    EXPECT_EQ(echo["body"], c.body) << c.name;
    EXPECT_EQ(echo["type"], c.type) << c.name;
    EXPECT_EQ(echo["token"], "ticket-1") << c.name;
  }
}

// Letters, digits and - . _ ~ pass unchanged; each other byte becomes % and two upper-case hex
// digits, in names as well as values. An empty value keeps its equals sign, and no fields give an
// empty string.
TEST(HttpFormEncode, EscapesEverythingButUnreservedCharacters) {
  struct Case {
    engine::HttpFields fields;
    const char* out;
  } cases[] = {
      {{}, ""},
      {{{"a", ""}}, "a="},
      {{{"keep", "AZaz09-._~"}}, "keep=AZaz09-._~"},
      {{{"sp ace", "a b"}, {"x", "1"}}, "sp%20ace=a%20b&x=1"},
      {{{"k", "&=+%?#/\r\n"}}, "k=%26%3D%2B%25%3F%23%2F%0D%0A"},
      {{{"k", "é"}}, "k=%C3%A9"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::HttpFormEncode(c.fields), c.out);
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinTheLimit) {
  // The Location has no host, so the client must resolve it against the address it asked.
  server_.Route("GET", "/moved", [](const Server::Request&) {
    return Server::Response{302, {{"Location", "/echo?from=moved"}}, ""};
  });
  // Points at itself, so nothing but the redirect limit ends it.
  server_.Route("GET", "/loop", [](const Server::Request&) {
    return Server::Response{302, {{"Location", "/loop"}}, ""};
  });
  HttpClient client(queue_, HttpDelivery::Deterministic);
  auto moved = client.Get(server_.Url("/moved"));
  auto loop = client.Get(server_.Url("/loop"), [] { engine::HttpOptions o; o.maxRedirects = 3; return o; }());
  Frame(client);
  EXPECT_EQ(moved->response().status, 200);
  // The query comes from the Location header, which proves that the second address was really
  // requested.
  EXPECT_EQ(nlohmann::json::parse(moved->response().body)["query"], "from=moved");
  // Running out of redirects counts as a transport failure; the last 302 is not passed on as an
  // answer.
  EXPECT_TRUE(loop->response().transportFailed());
  EXPECT_FALSE(loop->succeeded());
}

// ---- HEAD ----

TEST_F(HttpClientTest, HeadReturnsTheHeadersWithoutABody) {
  // The route supplies 1234 bytes, so the Content-Length below can be checked while the body
  // itself stays empty.
  server_.Route("HEAD", "/asset", [](const Server::Request&) {
    return Server::Response{200, {{"X-Version", "7"}, {"ETag", "\"abc\""}}, std::string(1234, 'x')};
  });
  HttpClient client(queue_, HttpDelivery::Deterministic);
  auto request = client.Head(server_.Url("/asset"));
  Frame(client);
  ASSERT_TRUE(request->succeeded()) << request->error();
  const auto& r = request->response();
  EXPECT_EQ(r.header("x-version"), "7");
  // Header names are looked up without regard to case: the server sends ETag and the test asks for
  // ETAG.
  EXPECT_EQ(r.header("ETAG"), "\"abc\"");
  EXPECT_EQ(r.header("Content-Length"), "1234");
  // A header that wasn't sent gives an empty optional, which differs from one sent with an empty
  // value.
  EXPECT_EQ(r.header("X-Missing"), std::nullopt);
  EXPECT_TRUE(r.body.empty());
}

// ---- downloads ----

TEST_F(HttpClientTest, DownloadWritesTheFileAndReportsProgressBeforeCompletion) {
  std::string content;
  // The running alphabet makes misplaced bytes show in the comparison, which a single repeated
  // character would hide.
  for (int i = 0; i < 300'000; ++i) content += static_cast<char>('a' + i % 26);
  server_.Route("GET", "/bundle", [&](const Server::Request&) { return Server::Response{200, {}, content}; });

  // Both modes must give the same order of events; they differ in how many frames it takes.
  for (auto delivery : {HttpDelivery::Deterministic, HttpDelivery::RealTime}) {
    HttpClient client(queue_, delivery);
    const auto target = dir_ / "bundle.bin";
    std::vector<std::string> events;
    uint64_t lastReceived = 0;
    std::optional<uint64_t> lastTotal;
    // Starts below zero so that a speed callback that never ran fails the check for a positive
    // value.
    double speed = -1;
    engine::HttpDownloadCallbacks callbacks{[&](uint64_t received, std::optional<uint64_t> total) {
                                              // The count may repeat between reports but must not
                                              // go back.
                                              EXPECT_GE(received, lastReceived);
                                              lastReceived = received;
                                              lastTotal = total;
                                              events.push_back("progress");
                                            },
                                            [&](double bytesPerSecond) { speed = bytesPerSecond; }};
    auto request = client.Download(server_.Url("/bundle"), target, callbacks, {},
                                   [&](const HttpRequest&) { events.push_back("done"); });
    if (delivery == HttpDelivery::Deterministic)
      Frame(client);
    else
      FramesUntil(client, [&] { return request->isDone(); });
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(ReadFile(target), content);
    // At least one progress report and the completion. Their number isn't fixed, so just the first
    // and last events are checked.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "progress");
    EXPECT_EQ(events.back(), "done");
    EXPECT_EQ(lastReceived, content.size());
    EXPECT_EQ(lastTotal, content.size());
    EXPECT_GT(speed, 0.0);
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"bundle.bin"}) << "no temporary file left";
    // Clears the folder for the second mode, which could otherwise pass on the file left by the
    // first.
    std::filesystem::remove(target);
  }
}

TEST_F(HttpClientTest, AFailedDownloadLeavesTheTargetAsItWas) {
  server_.Route("GET", "/gone", [](const Server::Request&) { return Server::Response{404, {}, "error page"}; });
  // One download gets an answer with an error status and a body, the other gets no answer and
  // times out after 200 ms. Neither the error page nor an empty file may replace the target.
  struct Case {
    const char* path;
    engine::HttpOptions options;
  } cases[] = {{"/gone", {}}, {"/hold", WithTimeout(200ms)}};
  HttpClient client(queue_, HttpDelivery::Deterministic);
  for (const auto& c : cases) {
    const auto target = dir_ / "table.json";
    // The temporary stream closes at the end of this statement, so "old" is on disk before the
    // download starts.
    std::ofstream(target) << "old";
    auto request = client.Download(server_.Url(c.path), target, {}, c.options);
    Frame(client);
    ASSERT_TRUE(request->isDone()) << c.path;
    EXPECT_FALSE(request->succeeded()) << c.path;
    EXPECT_EQ(ReadFile(target), "old") << c.path;
    // The partial download must be cleaned up on failure as well, leaving the target alone in the
    // folder.
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"table.json"}) << c.path;
  }
}

// ---- failures and time-outs ----

TEST_F(HttpClientTest, AnErrorStatusIsAnAnswerAndAnUnreachablePortIsATransportFailure) {
  HttpClient client(queue_, HttpDelivery::Deterministic);
  // Created before the requests so that their log lines are captured.
  engine::LogCapture log;
  auto missing = client.Get(server_.Url("/nothing?ticket=secret"));
  auto unreachable =
      client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/login?ticket=secret", [] { engine::HttpOptions o; o.connectTimeout = 2s; return o; }());
  Frame(client);

  const auto& m = missing->response();
  // An error status is still a full answer with a body, so it is an HTTP error and not a transport
  // failure; the two are mutually exclusive here.
  EXPECT_EQ(m.status, 404);
  EXPECT_TRUE(m.httpError());
  EXPECT_FALSE(m.transportFailed());
  EXPECT_EQ(m.body, "not found");
  EXPECT_EQ(missing->error(), "HTTP 404");

  const auto& u = unreachable->response();
  // Status 0 means that no answer came. A refused connection is also kept apart from a time-out.
  EXPECT_EQ(u.status, 0);
  EXPECT_TRUE(u.transportFailed());
  EXPECT_FALSE(u.httpError());
  EXPECT_FALSE(u.timedOut);
  EXPECT_EQ(unreachable->error(), u.transportError);

  // The lines name the method and path, never the query.
  EXPECT_TRUE(log.Contains("HTTP GET 127.0.0.1/nothing answered 404"));
  EXPECT_TRUE(log.Contains("HTTP GET 127.0.0.1/login failed: "));
  EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(HttpClientTest, ARequestThatOutlivesItsTimeOutFailsAsTimedOut) {
  HttpClient client(queue_, HttpDelivery::Deterministic);
  int calls = 0;
  // Nothing raises "release" in this test, so the 200 ms limit is what ends the request, and the
  // frame blocks until then.
  auto request = client.Get(server_.Url("/hold"), WithTimeout(200ms), [&](const HttpRequest&) { ++calls; });
  Frame(client);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(request->response().timedOut);
  // A time-out is one kind of transport failure, so both flags are set.
  EXPECT_TRUE(request->response().transportFailed());
  EXPECT_FALSE(request->succeeded());
}

TEST_F(HttpClientTest, UntilAServerFirstAnswersEveryRequestEndsByTheReachDeadline) {
  HttpClient client(queue_, HttpDelivery::Deterministic);
  engine::LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  // The deadline is a point in time and not a duration, so requests made later get less of it or
  // none.
  client.SetReachDeadline(start + 300ms);
  // Two tries at a server that never answers, each with its own 30 s time-out: both end at the one deadline.
  auto first = client.Get(server_.Url("/hold"));
  // Waits out the 300 ms. The second request is then made after the deadline has passed and must
  // fail without a new wait.
  Frame(client);
  auto second = client.Get(server_.Url("/hold"));
  Frame(client);
  // Five seconds leaves room for a slow machine yet stays far below the 30 s a request would
  // otherwise be allowed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_TRUE(first->response().timedOut);
  EXPECT_TRUE(second->response().transportFailed());
  EXPECT_FALSE(client.reached());
  // Still the first request's error, although another request has failed since.
  EXPECT_EQ(client.unreachedWhy(), first->response().transportError);

  // The first answer (an error status is one) lifts the cut: later requests keep their own time-outs, even
  // once the deadline has passed.
  const auto secondDeadline = std::chrono::steady_clock::now() + 1s;
  client.SetReachDeadline(secondDeadline);
  auto answer = client.Get(server_.Url("/nothing"));
  Frame(client);
  EXPECT_EQ(answer->response().status, 404);
  EXPECT_TRUE(client.reached());
  // Waits until the new deadline has certainly passed; a cut that still applied would now fail the
  // next request.
  std::this_thread::sleep_until(secondDeadline + 50ms);
  // Lets the held route answer, so the last request depends on the deadline being lifted and on
  // nothing else.
  server_.Raise("release");
  auto late = client.Get(server_.Url("/hold"));
  Frame(client);
  EXPECT_TRUE(late->succeeded()) << late->error();
}

// A server that answers with the given header and then a body that never ends (or only the header): what a
// broken or hostile server sends. One connection, on its own thread, until the client goes away.
class EndlessAnswerServer {
 public:
  // The address starts zeroed, so bind is asked for port 0 and getsockname reads back the port
  // that was assigned. Listening begins before the constructor returns, so a client can connect at
  // once, even before the thread reaches accept.
  EndlessAnswerServer(std::string header, bool endless) : header_(std::move(header)), endless_(endless) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(listen_, 1);
    thread_ = std::thread([this] { Serve(); });
  }
  // The flag ends the sending loop, and shutting down the listener wakes an accept that no client
  // ever answered. The socket is closed after the join so that the thread never works on a closed
  // descriptor.
  ~EndlessAnswerServer() {
    stop_ = true;
    shutdown(listen_, SHUT_RDWR);
    thread_.join();
    close(listen_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }
  uint64_t sent() const { return sent_; }

 private:
  void Serve() {
    int c = accept(listen_, nullptr, nullptr);
    // Reached when the listener is shut down before a client has connected.
    if (c < 0) return;
    std::string got;
    char buf[1024];
    // The request may arrive in several pieces, so they are gathered until the blank line that
    // ends its header.
    while (got.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    (void)!send(c, header_.data(), header_.size(), MSG_NOSIGNAL);
    // Chunk sizes are written in hex: 10000 is 0x10000 = 65536 bytes. The closing chunk of size 0
    // is never sent, so the body has no end.
    std::string chunk = "10000\r\n" + std::string(0x10000, 'z') + "\r\n";
    while (endless_ && !stop_) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
      // would end the whole test process.
      ssize_t n = send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent_ += static_cast<uint64_t>(n);
    }
    close(c);
  }
  std::string header_;
  bool endless_;
  int listen_ = -1;
  uint16_t port_ = 0;
  // Written by the destructor's thread while the serving thread reads it, hence atomic.
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> sent_{0};
  std::thread thread_;
};

TEST_F(HttpClientTest, AnAnswerLargerThanItsLimitIsRefusedOrStoppedThereWithOneClearError) {
  // The first answer gives no length, so the client has to count bytes as they come. The second
  // announces 100,000,000,000 bytes and sends none, so the refusal has to come from the header.
  struct Case {
    const char* name;
    std::string header;
    bool endless;
  } cases[] = {
      {"a body that never ends", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true},
      {"a huge Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 100000000000\r\n\r\n", false},
  };
  for (const auto& c : cases) {
    // Declared before the client and so destroyed after it: the client's connection is gone by
    // then, which frees a send that is still blocked.
    EndlessAnswerServer server(c.header, c.endless);
    HttpClient client(queue_, HttpDelivery::Deterministic);
    // Ends the test if the limit fails to act; the check that timedOut is false shows the limit
    // came first.
    engine::HttpOptions options = WithTimeout(10s);
    // 1024 * 1024 = 1048576, the number expected in the error text. Sixteen chunks of 65536 bytes
    // fill it exactly and the seventeenth goes over.
    options.maxBodyBytes = 1024 * 1024;
    auto request = client.Get(server.Url(), options);
    Frame(client);
    ASSERT_TRUE(request->isDone()) << c.name;
    EXPECT_FALSE(request->succeeded()) << c.name;
    EXPECT_FALSE(request->response().timedOut) << c.name;
    EXPECT_NE(request->response().transportError.find("larger than 1048576 bytes"), std::string::npos)
        << c.name << ": " << request->response().transportError;
    // What had arrived may be kept, but never more than the limit.
    EXPECT_LE(request->response().body.size(), 1024u * 1024u) << c.name;
  }
}

// ---- delivery order ----

TEST_F(HttpClientTest, DeterministicFramesDeliverInRequestOrderWhateverOrderAnswersArrive) {
  // /order/3 answers at once, /order/2 once 3's answer is out, /order/1 once 2's is.
  for (int i = 1; i <= 3; ++i) {
    server_.Route("GET", "/order/" + std::to_string(i), [this, i](const Server::Request&) {
      // The server raises a "sent" event for each answer, which chains the routes into the order
      // 3, 2, 1, the reverse of the requests. This needs no sleeps.
      if (i < 3) server_.WaitFor("sent /order/" + std::to_string(i + 1));
      return Server::Response{200, {}, std::to_string(i)};
    });
  }
  HttpClient client(queue_, HttpDelivery::Deterministic);
  std::vector<std::string> delivered;
  std::vector<HttpRequestPtr> requests;
  for (int i = 1; i <= 3; ++i)
    requests.push_back(client.Get(server_.Url("/order/" + std::to_string(i)), {},
                                  [&](const HttpRequest& r) { delivered.push_back(r.response().body); }));
  // Waits for all three answers, then delivers them in the order they were asked for.
  Frame(client);
  EXPECT_EQ(delivered, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(client.pendingCount(), 0u);

  // A request made by a callback belongs to the next frame.
  delivered.clear();
  auto outer = client.Get(server_.Url("/order/3"), {}, [&](const HttpRequest&) {
    delivered.push_back("outer");
    // The returned handle is dropped; the client keeps the request going by itself.
    client.Get(server_.Url("/order/3"), {}, [&](const HttpRequest&) { delivered.push_back("inner"); });
  });
  // The callback runs in Drain, after BeginFrame has done its waiting, so the inner request can't
  // be part of this frame.
  Frame(client);
  EXPECT_EQ(delivered, std::vector<std::string>{"outer"});
  Frame(client);
  EXPECT_EQ(delivered, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(HttpClientTest, RealTimeFramesDeliverWhatHasCompletedWithoutWaiting) {
  server_.Route("GET", "/late", [this](const Server::Request&) {
    server_.WaitFor("go");
    return Server::Response{200, {}, "late"};
  });
  HttpClient client(queue_, HttpDelivery::RealTime);
  std::vector<std::string> delivered;
  auto record = [&](const HttpRequest& r) { delivered.push_back(r.response().body); };
  auto late = client.Get(server_.Url("/late"), {}, record);
  auto early = client.Get(server_.Url("/order/none"), {}, record);  // 404 "not found", answered at once
  // Makes sure that the slow request is already at the server, so it is truly pending while the
  // later one finishes first.
  ASSERT_TRUE(server_.WaitFor("received /late"));
  FramesUntil(client, [&] { return early->isDone(); });
  EXPECT_EQ(delivered, std::vector<std::string>{"not found"});
  // Frames have run by now without blocking on the held answer; in deterministic mode the first
  // would have waited for it.
  EXPECT_FALSE(late->isDone());
  server_.Raise("go");
  FramesUntil(client, [&] { return late->isDone(); });
  EXPECT_EQ(delivered, (std::vector<std::string>{"not found", "late"}));
}

// ---- cancel and shutdown ----

TEST_F(HttpClientTest, CancelEndsTheRequestAtOnceAndNothingFollows) {
  HttpClient client(queue_, HttpDelivery::Deterministic);
  int calls = 0;
  auto request = client.Get(server_.Url("/hold"), {}, [&](const HttpRequest&) { ++calls; });
  // Waits until the request has reached the server, so the cancel hits one in flight and not one
  // yet to be sent.
  ASSERT_TRUE(server_.WaitFor("received /hold"));
  client.Cancel(request);
  // The state changes inside Cancel itself; no frame has run since.
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(request->response().cancelled);
  EXPECT_EQ(request->error(), "cancelled");
  EXPECT_EQ(client.pendingCount(), 0u);
  Frame(client);  // must not wait for the held answer
  // Frees the held route, whose late answer must now be ignored.
  server_.Raise("release");
  // A second request shows that the client still works after a cancel, and its frame gives a stray
  // callback the chance to run before the count is checked.
  auto after = client.Get(server_.Url("/echo"));
  Frame(client);
  EXPECT_TRUE(after->succeeded());
  EXPECT_EQ(calls, 0);
}

// Catches three requests in different states when the client is destroyed: one answered with its
// callback still queued, one waiting for its answer, and one download with a temporary file.
TEST_F(HttpClientTest, ShutdownCancelsWhatIsInFlightAndRunsNoCallbackAfterwards) {
  server_.Route("GET", "/hold-file", [this](const Server::Request&) {
    server_.WaitFor("release");
    return Server::Response{200, {}, "file"};
  });
  int calls = 0;
  auto count = [&](const HttpRequest&) { ++calls; };
  // Declared outside the block so that the requests can be inspected after the client is gone.
  HttpRequestPtr held, download, posted;
  {
    HttpClient client(queue_, HttpDelivery::Deterministic);
    posted = client.Get(server_.Url("/echo"), {}, count);
    client.BeginFrame();  // its completion now waits in the queue
    held = client.Get(server_.Url("/hold"), {}, count);
    download = client.Download(server_.Url("/hold-file"), dir_ / "cache.bin", {}, {}, count);
    // Both requests must be at the server before the block ends, or the shutdown might meet them
    // unsent.
    ASSERT_TRUE(server_.WaitFor("received /hold"));
    ASSERT_TRUE(server_.WaitFor("received /hold-file"));
    EXPECT_FALSE(FilesIn(dir_).empty()) << "the download has its temporary file";
  }
  // The queue outlives the client and may still hold the first request's completion, which must
  // neither run the callback nor touch the destroyed client.
  queue_.Drain();
  EXPECT_EQ(calls, 0);
  for (const auto& r : {held, download, posted}) {
    EXPECT_TRUE(r->isDone());
    // Holds for the answered request too: until its callback has run, a shutdown still turns it
    // into a cancelled one.
    EXPECT_TRUE(r->response().cancelled);
  }
  EXPECT_TRUE(FilesIn(dir_).empty()) << "the download's temporary file is removed";
}

}  // namespace
