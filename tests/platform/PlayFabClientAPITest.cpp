// The game's back-end client against a real server in-process: answers and errors reach exactly one
// callback, on the main thread, in a frame; the login's ticket carries the later calls.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "backend/Server.h"
#include "backend/storage/Storage.h"
#include "engine/base/HttpClient.h"
#include "engine/core/Runtime.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "tests/platform/InProcessServer.h"

namespace fs = std::filesystem;
using namespace PlayFab;

namespace {
// Drives the static client calls against a live server whose clock is a number the tests move. A
// request goes through Run, which hands over both callbacks, ticks the runtime until one has fired
// and returns what arrived; the Login, GetData and Update helpers just fill in requests for it.
// Transport, address and credentials are static state of the client, so the order of calls inside
// a test matters: a login must come before the calls that need its ticket. The fixture builds a
// new server and database for each test.
constexpr int64_t kStartMs = 1'767'225'600'000;  // 2026-01-01T00:00:00Z

// What one call delivered; `calls` counts both callbacks together.
template <class R>
struct Outcome {
  // After a Run that passes its own checks exactly one of result and error is set, so a test
  // asserts on the one it expects before reading its fields.
  std::optional<R> result;
  std::optional<PlayFabError> error;
  int calls = 0;
  // Combined with "and" at every callback, so a single one on another thread leaves it false for
  // good.
  bool onMainThread = true;
};

class PlayFabClientAPITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side from deleting or
    // sharing each other's database.
    dir_ = fs::temp_directory_path() / ("idlecats-client-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The clock captures the fixture and loads nowMs_ at each call, so adding to nowMs_ ages
    // sessions without waiting. The seven-day lifetime is what the expiry test steps over.
    server_ = testing_client::StartServer(
        dir_, [this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs_.load())); },
        [](backend::Settings& s) { s.sessionLifetimeSeconds = 7 * 86400; });
    client_ = std::make_unique<testing_client::ClientWiring>(runtime_, *server_, "/");
  }
  void TearDown() override {
    // The wiring goes first, clearing the static transport and credentials while the server still
    // stands; the server goes before the directory that holds its database.
    client_.reset();
    server_.reset();
    fs::remove_all(dir_);
  }

  // Makes one call through `op` and ticks frames until a callback ran (a bounded number of frames).
  template <class R, class Req, class Op>
  Outcome<R> Run(Op op, const Req& request) {
    // The callbacks share ownership of the outcome, so one that arrives after Run has returned
    // still writes to live memory.
    auto out = std::make_shared<Outcome<R>>();
    auto main = std::this_thread::get_id();
    bool inline_ = true;
    op(
        request,
        [out, main](const R& r) {
          out->result = r;
          ++out->calls;
          out->onMainThread = out->onMainThread && std::this_thread::get_id() == main;
        },
        [out, main](const PlayFabError& e) {
          out->error = e;
          ++out->calls;
          out->onMainThread = out->onMainThread && std::this_thread::get_id() == main;
        });
    // Read before the first tick: a count above zero here can only come from a callback made
    // inside op itself.
    inline_ = out->calls > 0;
    EXPECT_FALSE(inline_) << "callbacks run in a later frame, never inside the call";
    // The bound makes a lost answer fail the count check below instead of hanging the test.
    for (int frame = 0; frame < 5 && out->calls == 0; ++frame) runtime_.Tick();
    runtime_.TickFrames(2);  // a second callback would show here
    EXPECT_EQ(out->calls, 1);
    EXPECT_TRUE(out->onMainThread);
    return *out;
  }

  Outcome<LoginResult> Login(const std::string& customId, bool create, bool info = false) {
    LoginWithCustomIDRequest r;
    r.CustomId = customId;
    r.CreateAccount = create;
    // Without these parameters the answer has no InfoResultPayload, as the second login of the
    // first test checks.
    if (info) r.InfoRequestParameters = GetPlayerCombinedInfoRequestParams{true};
    return Run<LoginResult>(PlayFabClientAPI::LoginWithCustomID, r);
  }
  Outcome<GetUserDataResult> GetData(std::vector<std::string> keys = {}) {
    GetUserDataRequest r;
    r.Keys = std::move(keys);
    return Run<GetUserDataResult>(PlayFabClientAPI::GetUserData, r);
  }
  Outcome<UpdateUserDataResult> Update(std::map<std::string, std::string> data, std::vector<std::string> remove = {},
                                       std::optional<UserDataPermission> permission = {}) {
    UpdateUserDataRequest r;
    r.Data = std::move(data);
    r.KeysToRemove = std::move(remove);
    // Left empty, the request names no permission and the key comes out Private, as the round trip
    // shows.
    r.Permission = permission;
    return Run<UpdateUserDataResult>(PlayFabClientAPI::UpdateUserData, r);
  }

  fs::path dir_;
  // Atomic because the test thread moves it while the server, which has threads of its own, holds
  // a clock that loads it.
  std::atomic<int64_t> nowMs_{kStartMs};
  engine::Runtime runtime_;
  std::unique_ptr<backend::Server> server_;
  std::unique_ptr<testing_client::ClientWiring> client_;
};
}  // namespace

TEST_F(PlayFabClientAPITest, LoginCreatesTheAccountThenFindsIt) {
  auto first = Login("device-a", true, true);
  // gtest evaluates the streamed report only when the assertion fails, so the empty error is not
  // dereferenced after a successful login.
  ASSERT_TRUE(first.result) << first.error->GenerateErrorReport();
  EXPECT_TRUE(first.result->NewlyCreated);
  EXPECT_FALSE(first.result->PlayFabId.empty());
  EXPECT_FALSE(first.result->SessionId.empty());
  ASSERT_TRUE(first.result->InfoResultPayload && first.result->InfoResultPayload->AccountInfo);
  EXPECT_EQ(first.result->InfoResultPayload->AccountInfo->PlayFabId, first.result->PlayFabId);
  EXPECT_EQ(first.result->InfoResultPayload->AccountInfo->TitleInfo.DisplayName, "");
  EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());

  // With creation off, success can come only from finding the account: the player id stays the
  // same while the session id is new.
  auto again = Login("device-a", false);
  ASSERT_TRUE(again.result);
  EXPECT_FALSE(again.result->NewlyCreated);
  EXPECT_EQ(again.result->PlayFabId, first.result->PlayFabId);
  EXPECT_NE(again.result->SessionId, first.result->SessionId);
  EXPECT_FALSE(again.result->InfoResultPayload);

  auto info = Run<GetAccountInfoResult>(PlayFabClientAPI::GetAccountInfo, GetAccountInfoRequest{});
  ASSERT_TRUE(info.result);
  EXPECT_EQ(info.result->AccountInfo.PlayFabId, first.result->PlayFabId);
  EXPECT_EQ(info.result->AccountInfo.Created, "2026-01-01T00:00:00.000Z");
}

TEST_F(PlayFabClientAPITest, ErrorsReachTheErrorCallbackWithTheirCodes) {
  auto unknown = Login("nobody", false);
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(unknown.error->Error, PlayFabErrorCode::AccountNotFound);
  // Pins the number as well as the enumerator, since the report text checked below carries the
  // number too.
  EXPECT_EQ(static_cast<int>(unknown.error->Error), 1001);
  EXPECT_EQ(unknown.error->ErrorName, "AccountNotFound");
  EXPECT_EQ(unknown.error->HttpCode, 404);
  EXPECT_NE(unknown.error->GenerateErrorReport().find("1001"), std::string::npos);

  // No login yet: the server does not know the caller.
  auto anonymous = GetData();
  ASSERT_TRUE(anonymous.error);
  EXPECT_EQ(anonymous.error->Error, PlayFabErrorCode::NotAuthenticated);
  EXPECT_EQ(anonymous.error->HttpCode, 401);

  ASSERT_TRUE(Login("device-a", true).result);
  // The login just succeeded, so this refusal concerns the key and not the caller.
  auto locked = Update({{"Lock", "1"}});
  ASSERT_TRUE(locked.error);
  EXPECT_EQ(locked.error->Error, PlayFabErrorCode::KeyNotWritable);

  nowMs_ += 8LL * 86400 * 1000;  // past the session's lifetime
  // The client still sends its old ticket, eight days old against a lifetime of seven, and hears
  // SessionExpired. Once the credentials are forgotten below, the answer becomes NotAuthenticated,
  // so the two cases stay distinct.
  auto expired = Run<GetTimeResult>(PlayFabClientAPI::GetTime, GetTimeRequest{});
  ASSERT_TRUE(expired.error);
  EXPECT_EQ(expired.error->Error, PlayFabErrorCode::SessionExpired);
  EXPECT_EQ(expired.error->ErrorName, "SessionExpired");

  PlayFabClientAPI::ForgetAllCredentials();
  EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
  EXPECT_EQ(GetData().error->Error, PlayFabErrorCode::NotAuthenticated);
}

TEST_F(PlayFabClientAPITest, NoAnswerIsAConnectionErrorInALaterFrame) {
  ASSERT_TRUE(Login("device-a", true).result);
  EXPECT_TRUE(PlayFabClientAPI::HasServerAnswered());
  // The port must be read while the server exists; the address built from it then leads to a
  // closed port.
  uint16_t port = server_->port();
  server_.reset();
  PlayFabSettings::serverUrl = "http://127.0.0.1:" + std::to_string(port);
  auto refused = Run<GetTimeResult>(PlayFabClientAPI::GetTime, GetTimeRequest{});
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->Error, PlayFabErrorCode::ConnectionError);
  // Zero because no HTTP response came at all, unlike the 401 and 404 of a server that refuses.
  EXPECT_EQ(refused.error->HttpCode, 0);
  EXPECT_FALSE(PlayFabClientAPI::HasServerAnswered());

  // With no transport set, the call must still report through the error callback, and Run checks
  // that this too happens in a later frame.
  PlayFabSettings::http = nullptr;
  auto unconfigured = Run<GetTimeResult>(PlayFabClientAPI::GetTime, GetTimeRequest{});
  ASSERT_TRUE(unconfigured.error);
  EXPECT_EQ(unconfigured.error->Error, PlayFabErrorCode::ConnectionError);
}

TEST_F(PlayFabClientAPITest, UserDataRoundTrip) {
  auto login = Login("device-a", true);
  ASSERT_TRUE(login.result);
  // Line breaks, quotes and a number kept as text would expose a server or client that parsed and
  // rewrote the value instead of carrying it as a plain string.
  std::string save = "{\n  \"ObscuredPrefs\": {\"Gold\": {\"value\": \"1e+300\", \"type\": \"String\"}}\n}";
  // The text "null" is an ordinary value here; it does not remove the key.
  ASSERT_TRUE(Update({{"GameData", save}, {"Dungeon", "null"}}).result);
  ASSERT_TRUE(Update({{"Open", "yes"}}, {}, UserDataPermission::Public).result);

  auto all = GetData();
  ASSERT_TRUE(all.result);
  const auto& data = all.result->Data;
  EXPECT_EQ(data.at("GameData").Value, save);  // exactly as sent
  EXPECT_EQ(data.at("Dungeon").Value, "null");
  EXPECT_EQ(data.at("GameData").Permission, UserDataPermission::Private);
  EXPECT_EQ(data.at("Open").Permission, UserDataPermission::Public);
  EXPECT_EQ(data.at("GameData").LastUpdated, "2026-01-01T00:00:00.000Z");
  // The login's own identifier, as a JSON string: what the second-device check compares.
  EXPECT_EQ(data.at("PlayFabSessionKey").Value, "\"" + login.result->SessionId + "\"");

  // An absent key is left out of the answer rather than reported as an error, so two requested
  // keys give one entry.
  auto some = GetData({"Dungeon", "Missing"});
  ASSERT_TRUE(some.result);
  EXPECT_EQ(some.result->Data.size(), 1u);
  EXPECT_EQ(some.result->Data.count("Dungeon"), 1u);

  // Writes and removals in one step; removing an absent key is no error.
  ASSERT_TRUE(Update({{"Dungeon", "{}"}}, {"GameData", "NeverWritten"}).result);
  auto after = GetData();
  EXPECT_EQ(after.result->Data.count("GameData"), 0u);
  EXPECT_EQ(after.result->Data.at("Dungeon").Value, "{}");

  // Another player's id is refused, not answered with that player's data.
  GetUserDataRequest other;
  other.PlayFabId = "0000000000000000";
  auto refused = Run<GetUserDataResult>(PlayFabClientAPI::GetUserData, other);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->Error, PlayFabErrorCode::NotAuthorized);
}

TEST_F(PlayFabClientAPITest, TitleDataAndServerTime) {
  server_->storage().SetTitleData("MaintenanceGoogle", std::string("true"));
  server_->storage().SetTitleData("AppVersionGoogle", std::string("1.2.10"));
  ASSERT_TRUE(Login("device-a", true).result);

  auto all = Run<GetTitleDataResult>(PlayFabClientAPI::GetTitleData, GetTitleDataRequest{});
  ASSERT_TRUE(all.result);
  // Comparing the whole map also fails on a title key that nobody asked the server to hold.
  EXPECT_EQ(all.result->Data, (std::map<std::string, std::string>{{"AppVersionGoogle", "1.2.10"},
                                                                   {"MaintenanceGoogle", "true"}}));
  GetTitleDataRequest one;
  one.Keys = {"AppVersionGoogle"};
  auto some = Run<GetTitleDataResult>(PlayFabClientAPI::GetTitleData, one);
  EXPECT_EQ(some.result->Data, (std::map<std::string, std::string>{{"AppVersionGoogle", "1.2.10"}}));

  nowMs_ += 86'400'000 + 3'723'456;  // one day, 1 h 2 min 3.456 s
  auto time = Run<GetTimeResult>(PlayFabClientAPI::GetTime, GetTimeRequest{});
  ASSERT_TRUE(time.result);
  // The format prints seven decimals, so 3.456 s past the minute reads 03.4560000.
  EXPECT_EQ(engine::FormatDateTime(time.result->Time, "o"), "2026-01-02T01:02:03.4560000Z");
  EXPECT_EQ(time.result->Time.ToSysTime(),
            std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs_.load())));
}
