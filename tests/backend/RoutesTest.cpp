// The client and operator operations over HTTP, on SQLite and on PostgreSQL.
// Sections: login and sessions, user data rules, limits, title data and time, operator access, bad input.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/routes/Sessions.h"
#include "engine/base/Crypto.h"
#include "backend/storage/Storage.h"
#include "engine/base/Log.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using testing_backend::kOperatorKey;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;

// The shared fixture starts a server on the storage named by the test parameter and opens one HTTP
// client to it. Tests drive the server through that client, move its clock with Advance where time
// matters, and look into the storage directly where an answer could not show the state. Derived
// fixtures change the settings through Configure, which runs before the server starts. Members are
// destroyed in reverse order, so the client goes before the server.
class RoutesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Configure(server_.settings);
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
  }
  // Hook for derived fixtures. SetUp calls it once the object is fully built, so the override is
  // the one that runs; a call from a constructor here would not reach it.
  virtual void Configure(backend::Settings&) {}
  // Sends the key as a header and leaves the session ticket empty, so what is tested is the key
  // alone. Passing another key, or an empty one, tests the refusal.
  Reply Operator(const std::string& path, const json& body, const std::string& key = kOperatorKey) {
    return client_->Post(path, body.dump(), "", {{"X-Operator-Key", key}});
  }
  // Checks the whole shape of an error answer: status, name, number, a message, and no "data"
  // beside them. It uses EXPECT, so one call reports each part that differs.
  static void ExpectError(const Reply& r, int status, const char* name, int code) {
    EXPECT_EQ(r.status, status) << r.body;
    EXPECT_EQ(r.error(), name) << r.body;
    EXPECT_EQ(r.errorCode(), code) << r.body;
    EXPECT_TRUE(r.json.contains("errorMessage")) << r.body;
    EXPECT_FALSE(r.json.contains("data")) << r.body;
  }
  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
};

// ---- login and sessions -----------------------------------------------------------------------------------

TEST_P(RoutesTest, LoginCreatesOnceThenFindsTheSameAccount) {
  // With CreateAccount false an unknown id is an error. That the next login reports NewlyCreated
  // shows that this one left no account behind.
  auto unknown = client_->Post("/Client/LoginWithCustomID", json{{"CustomId", "0123abcd"}, {"CreateAccount", false}});
  ExpectError(unknown, 404, "AccountNotFound", 1001);

  auto first = client_->Post("/Client/LoginWithCustomID",
                             json{{"CustomId", "0123abcd"},
                                  {"CreateAccount", true},
                                  {"InfoRequestParameters", {{"GetUserAccountInfo", true}}}});
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_TRUE(first.data()["NewlyCreated"].get<bool>());
  std::string id = first.data()["PlayFabId"];
  EXPECT_EQ(first.data()["InfoResultPayload"]["AccountInfo"]["PlayFabId"], id);
  // A new account has an empty display name, and the field is present rather than left out.
  EXPECT_EQ(first.data()["InfoResultPayload"]["AccountInfo"]["TitleInfo"]["DisplayName"], "");
  std::string ticket = first.data()["SessionTicket"];
  EXPECT_GE(ticket.size(), 32u);  // at least 128 bits in hex

  auto second = client_->Post("/Client/LoginWithCustomID", json{{"CustomId", "0123abcd"}, {"CreateAccount", false}});
  ASSERT_EQ(second.status, 200);
  EXPECT_FALSE(second.data()["NewlyCreated"].get<bool>());
  EXPECT_EQ(second.data()["PlayFabId"], id);
  EXPECT_NE(second.data()["SessionTicket"], ticket);
  // The account information is sent only on request, and this login did not ask for it.
  EXPECT_FALSE(second.data().contains("InfoResultPayload"));

  // Uses the first ticket after a second login: a new login hands out another ticket and leaves
  // the earlier one valid.
  auto info = client_->Post("/Client/GetAccountInfo", json::object(), ticket);
  ASSERT_EQ(info.status, 200);
  EXPECT_EQ(info.data()["AccountInfo"]["PlayFabId"], id);
}

TEST_P(RoutesTest, EachLoginPublishesItsSessionIdentifierNeverTheTicket) {
  auto a = client_->Post("/Client/LoginWithCustomID", json{{"CustomId", "dev"}, {"CreateAccount", true}});
  std::string ticketA = a.data()["SessionTicket"];
  // CreateAccount is left out here, which an existing account does not need.
  auto b = client_->Post("/Client/LoginWithCustomID", json{{"CustomId", "dev"}});
  // Read with the first device's ticket, which is how that device learns of the later login.
  auto data = client_->Post("/Client/GetUserData", json{{"Keys", {"PlayFabSessionKey"}}}, ticketA);
  ASSERT_EQ(data.status, 200) << data.body;
  auto entry = data.data()["Data"]["PlayFabSessionKey"];
  // A JSON string of the last login's identifier: the first device sees that it is not its own.
  EXPECT_EQ(entry["Value"], json(b.data()["SessionId"].get<std::string>()).dump());
  // The stored value is itself JSON text, so dump() adds the quotes before comparing: an
  // identifier abc is stored as "abc" with its quotes.
  EXPECT_NE(entry["Value"], json(a.data()["SessionId"].get<std::string>()).dump());
  EXPECT_EQ(entry["Permission"], "Private");
  EXPECT_EQ(entry["Value"].get<std::string>().find(b.data()["SessionTicket"].get<std::string>()), std::string::npos);
}

TEST_P(RoutesTest, SecretsAreStoredOnlyHashed) {
  auto r = client_->Post("/Client/LoginWithCustomID", json{{"CustomId", "my-custom-id"}, {"CreateAccount", true}});
  std::string ticket = r.data()["SessionTicket"];
  auto& storage = server_.server->storage();
  // Sessions are kept under the SHA-256 of the ticket. Looking up the ticket itself finds nothing,
  // while its hash, on the next line, finds the session.
  EXPECT_FALSE(storage.FindSession(ticket));
  EXPECT_TRUE(storage.FindSession(engine::Sha256Hex(ticket)));
  // Nowhere in the player's data either.
  for (auto& rec : storage.GetUserData(r.data()["PlayFabId"], {})) {
    EXPECT_EQ(rec.value.find(ticket), std::string::npos);
    EXPECT_EQ(rec.value.find("my-custom-id"), std::string::npos);
  }
}

TEST_P(RoutesTest, TicketsSlideForwardWhenUsedAndExpireWhenNot) {
  auto [id, ticket] = server_.NewPlayer(*client_, "slider");
  using namespace std::chrono_literals;
  // The use on day 20 has to move the expiry on: a ticket counted 30 days from its login would be
  // refused on day 49 below.
  server_.Advance(24h * 20);
  EXPECT_EQ(client_->Post("/Client/GetTime", json::object(), ticket).status, 200);
  server_.Advance(24h * 29);  // 49 days after login, 29 after the last use
  EXPECT_EQ(client_->Post("/Client/GetTime", json::object(), ticket).status, 200);
  // One second past the 30 days that an unused ticket lasts, counted from the use on day 49.
  server_.Advance(24h * 30 + 1s);
  ExpectError(client_->Post("/Client/GetTime", json::object(), ticket), 401, "SessionExpired", 1101);
  // Gone for good: the next try reads as an unknown ticket.
  ExpectError(client_->Post("/Client/GetTime", json::object(), ticket), 401, "NotAuthenticated", 1100);
}

// Expired sessions leave the database in the background, not only when their ticket comes back.
class SessionPurgeTest : public RoutesTest {
  // Makes the purge come round after a second, so the test can wait for it in real time.
  void Configure(backend::Settings& s) override { s.sessionPurgeSeconds = 1; }
};

// The two players differ in one thing, a use on day 20. On day 35 the first was last used 15 days
// ago and lives, while the second has gone 35 days without use and is past its 30.
TEST_P(SessionPurgeTest, ExpiredSessionsArePurgedInTheBackgroundAndLiveOnesStay) {
  using namespace std::chrono_literals;
  auto [kept, keptTicket] = server_.NewPlayer(*client_, "kept");
  auto [gone, goneTicket] = server_.NewPlayer(*client_, "gone");
  server_.Advance(24h * 20);
  ASSERT_EQ(client_->Post("/Client/GetTime", json::object(), keptTicket).status, 200);  // renewed
  server_.Advance(24h * 15);
  auto& storage = server_.server->storage();
  // The deadline uses the real clock, since the server's own stands still between calls to Advance
  // and the purge is waited for in real time.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  // Looks in the storage instead of sending the ticket, because presenting an expired ticket
  // removes its session too and would hide whether the purge did it.
  while (storage.FindSession(engine::Sha256Hex(goneTicket)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(storage.FindSession(engine::Sha256Hex(goneTicket)));
  EXPECT_TRUE(storage.FindSession(engine::Sha256Hex(keptTicket)));
  // The answer is NotAuthenticated, as for a ticket never issued. SessionExpired would mean the
  // session was still there to be found.
  ExpectError(client_->Post("/Client/GetTime", json::object(), goneTicket), 401, "NotAuthenticated", 1100);
  EXPECT_EQ(client_->Post("/Client/GetTime", json::object(), keptTicket).status, 200);
}

// Deriving from RoutesTest brings in its fixture but not its tests, so each derived suite is
// instantiated by itself and runs only its own tests.
INSTANTIATE_TEST_SUITE_P(Backends, SessionPurgeTest, ::testing::Values("sqlite", "postgres"),
                         testing_backend::BackendName);

// One address may log in and create accounts only so often a minute; a refused creation creates nothing and
// an existing account still logs in.
class LoginLimitsTest : public RoutesTest {
  // Creations are limited more tightly than logins, so each of the two limits can be reached
  // without the other.
  void Configure(backend::Settings& s) override {
    s.loginsPerMinutePerAddress = 4;
    s.accountCreationsPerMinutePerAddress = 2;
  }
};

// Counted as logins and creations: "first" makes 1 and 1, "second" 2 and 2, "third" is login 3 but
// would be creation 3 and is refused, "first" again is login 4, and the next is a fifth login and
// refused.
TEST_P(LoginLimitsTest, LoginsAndNewAccountsPerAddressAreLimitedPerMinute) {
  auto login = [&](const char* id) {
    return client_->Post("/Client/LoginWithCustomID", json{{"CustomId", id}, {"CreateAccount", true}});
  };
  EXPECT_EQ(login("first").status, 200);
  EXPECT_EQ(login("second").status, 200);
  ExpectError(login("third"), 429, "TooManyAccountCreations", 1144);
  auto again = login("first");
  EXPECT_EQ(again.status, 200) << again.body;
  EXPECT_FALSE(again.data()["NewlyCreated"]);
  // This is refused only because the rejected creation of "third" used up a login as well. Had it
  // not counted, this would be the fourth login and within the limit.
  ExpectError(login("first"), 429, "TooManyLogins", 1143);
  // A minute later both counters allow again, and "third" must come back as newly created.
  server_.Advance(std::chrono::minutes(1));
  auto third = login("third");
  ASSERT_EQ(third.status, 200) << third.body;
  EXPECT_TRUE(third.data()["NewlyCreated"]) << "the refused creation left an account behind";
}

INSTANTIATE_TEST_SUITE_P(Backends, LoginLimitsTest, ::testing::Values("sqlite", "postgres"),
                         testing_backend::BackendName);

// One IPv6 client holds a whole /64: fresh addresses inside it count as one, so a spray of them neither gets
// past the limits nor fills the counters. IPv4 addresses, mapped or not, count one by one.
TEST(LoginLimitKey, AnIpv6ClientCountsByItsSlash64AndIpv4ByItsAddress) {
  // The first pair shares the 64 bits 2001:db8:1:2 and counts as one client, the second differs in
  // the fourth group. Mapped IPv4 addresses need their own treatment: they all begin with 64 zero
  // bits, so cutting them to a /64 would put every IPv4 client under one key.
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:ffff", true},
      {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
      {"10.0.0.1", "10.0.0.2", false},
      {"::ffff:10.0.0.1", "::ffff:10.0.0.2", false},
      {"::ffff:10.0.0.1", "::ffff:10.0.0.1", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(backend::LimitKey(c.a) == backend::LimitKey(c.b), c.same) << c.a << " / " << c.b;
  // Text that is no address is returned unchanged and serves as its own key.
  EXPECT_EQ(backend::LimitKey("not an address"), "not an address");
}

TEST_P(RoutesTest, EveryOperationButLoginNeedsAValidTicket) {
  for (const char* path : {"/Client/GetAccountInfo", "/Client/GetUserData", "/Client/UpdateUserData",
                           "/Client/GetTitleData", "/Client/GetTime"}) {
    // No ticket and a ticket never issued get the same answer, so the reply does not tell the two
    // apart.
    ExpectError(client_->Post(path, json::object()), 401, "NotAuthenticated", 1100);
    ExpectError(client_->Post(path, json::object(), std::string(64, 'a')), 401, "NotAuthenticated", 1100);
  }
}

TEST_P(RoutesTest, ARequestNamingAnotherPlayerIsRefused) {
  auto [me, myTicket] = server_.NewPlayer(*client_, "me");
  auto [other, otherTicket] = server_.NewPlayer(*client_, "other");
  // Gives the other player a value that the refused update below tries to overwrite.
  client_->Post("/Client/UpdateUserData", json{{"Data", {{"secret", "x"}}}}, otherTicket);
  ExpectError(client_->Post("/Client/GetUserData", json{{"PlayFabId", other}}, myTicket), 403, "NotAuthorized", 1102);
  ExpectError(client_->Post("/Client/UpdateUserData", json{{"PlayFabId", other}, {"Data", {{"secret", "y"}}}}, myTicket),
              403, "NotAuthorized", 1102);
  ExpectError(client_->Post("/Client/GetAccountInfo", json{{"PlayFabId", other}}, myTicket), 403, "NotAuthorized", 1102);
  // Naming oneself is fine, and the other player's value is untouched.
  EXPECT_EQ(client_->Post("/Client/GetUserData", json{{"PlayFabId", me}}, myTicket).status, 200);
  // Read with the owner's ticket, which shows that the refused update did not reach the stored
  // value.
  auto theirs = client_->Post("/Client/GetUserData", json{{"Keys", {"secret"}}}, otherTicket);
  EXPECT_EQ(theirs.data()["Data"]["secret"]["Value"], "x");
}

// ---- user data rules --------------------------------------------------------------------------------------

TEST_P(RoutesTest, UserDataRoundTripsExactlyWithTimeAndPermission) {
  auto [id, ticket] = server_.NewPlayer(*client_, "rt");
  // The value is JSON text with line breaks, indentation and Korean letters. The server has to
  // keep it as plain text: parsing and writing it again would change the spacing and fail the
  // comparison.
  const std::string save = "{\n  \"ObscuredPrefs\": {\n    \"Gold\": {\n      \"value\": \"12\",\n      \"type\": \"Int\"\n"
                           "    },\n    \"Name\": {\"value\": \"\xEA\xB3\xA0\xEC\x96\x91\xEC\x9D\xB4\", \"type\": \"String\"}\n  }\n}";
  // "null" is sent as a string, so it is stored like any other text and does not remove the key.
  // The read of everything at the end checks that Dungeon is there.
  auto up = client_->Post("/Client/UpdateUserData", json{{"Data", {{"GameData", save}, {"Dungeon", "null"}}}}, ticket);
  ASSERT_EQ(up.status, 200) << up.body;
  // Puts five seconds between the two writes, so the times below show that each key carries the
  // time of its own write.
  server_.Advance(std::chrono::seconds(5));
  // The permission goes with the keys of this request. GameData, written earlier without one,
  // stays Private.
  client_->Post("/Client/UpdateUserData", json{{"Data", {{"LastSaveInfo", "{}"}}}, {"Permission", "Public"}}, ticket);
  auto got = client_->Post("/Client/GetUserData", json{{"Keys", {"GameData", "LastSaveInfo", "Absent"}}}, ticket);
  ASSERT_EQ(got.status, 200);
  auto& d = got.data()["Data"];
  // Three keys were asked for and two come back: a key that does not exist is left out and is no
  // error.
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d["GameData"]["Value"], save);
  EXPECT_EQ(d["GameData"]["LastUpdated"], "2026-01-01T00:00:00.000Z");
  EXPECT_EQ(d["GameData"]["Permission"], "Private");
  EXPECT_EQ(d["LastSaveInfo"]["LastUpdated"], "2026-01-01T00:00:05.000Z");
  EXPECT_EQ(d["LastSaveInfo"]["Permission"], "Public");
  // Without Keys the answer holds everything the player has, including the session key that the
  // login wrote.
  auto all = client_->Post("/Client/GetUserData", json::object(), ticket);
  EXPECT_TRUE(all.data()["Data"].contains("Dungeon"));
  EXPECT_TRUE(all.data()["Data"].contains("PlayFabSessionKey"));
}

// A save as large as a value may be, quotes doubling its body to megabytes, is stored and read back whole,
// again and again (each large answer gives its slot back once sent).
TEST_P(RoutesTest, AValueAsLargeAsTheLimitRoundTrips) {
  auto [id, ticket] = server_.NewPlayer(*client_, "big");
  // Each round adds a quote and a letter, two bytes that take three in the JSON body because the
  // quote is escaped.
  std::string save;
  while (save.size() < backend::UserDataLimits{}.maxValueBytes) save += "\"x";
  auto up = client_->Post("/Client/UpdateUserData", json{{"Data", {{"GameData", save}}}}, ticket);
  // The body can run to megabytes, so a failure prints just its first 200 bytes.
  ASSERT_EQ(up.status, 200) << up.body.substr(0, 200);
  for (int read = 0; read < 4; ++read) {
    auto got = client_->Post("/Client/GetUserData", json{{"Keys", {"GameData"}}}, ticket);
    ASSERT_EQ(got.status, 200) << got.body.substr(0, 200);
    EXPECT_EQ(got.data()["Data"]["GameData"]["Value"], save);
  }
}

TEST_P(RoutesTest, OperatorKeysAndTheDeletionMarkFollowTheirRules) {
  auto [id, ticket] = server_.NewPlayer(*client_, "rules");
  // The operator writes these keys first, so that the rows below have something to be refused on
  // or to remove.
  for (const char* key : {"Lock", "AdminPatch", "AdminLoad"}) {
    ASSERT_EQ(Operator("/Server/UpdateUserData", json{{"PlayFabId", id}, {"Data", {{key, "1"}}}}).status, 200);
  }
  // The rows run in order on one player. Lock can be neither written nor removed by the client;
  // AdminPatch and AdminLoad can be removed but not written; DeletedPlayerData can be written but
  // not removed. Removing a key that was never there succeeds.
  struct Case {
    json body;
    int status;
    const char* error;
    int code;
  } cases[] = {
      {{{"Data", {{"Lock", "0"}}}}, 403, "KeyNotWritable", 1110},
      {{{"Data", {{"AdminPatch", "{}"}}}}, 403, "KeyNotWritable", 1110},
      {{{"Data", {{"AdminLoad", "x"}}}}, 403, "KeyNotWritable", 1110},
      {{{"KeysToRemove", {"Lock"}}}, 403, "KeyNotRemovable", 1111},
      {{{"KeysToRemove", {"DeletedPlayerData"}}}, 403, "KeyNotRemovable", 1111},
      {{{"Data", {{"DeletedPlayerData", "{\"DeletedPlayerData\":{\"value\":1}}"}}}}, 200, "", 0},
      {{{"KeysToRemove", {"AdminPatch"}}, {"Data", {{"GameData", "patched"}}}}, 200, "", 0},
      {{{"KeysToRemove", {"AdminLoad", "NeverThere"}}}, 200, "", 0},
  };
  for (const auto& c : cases) {
    auto r = client_->Post("/Client/UpdateUserData", c.body, ticket);
    if (c.status == 200)
      EXPECT_EQ(r.status, 200) << c.body.dump() << " " << r.body;
    else
      ExpectError(r, c.status, c.error, c.code);
  }
  // Reads the sum of the rows: Lock still has the operator's "1" and not the client's "0", and the
  // two removable keys are gone.
  auto d = client_->Post("/Client/GetUserData", json::object(), ticket).data()["Data"];
  EXPECT_EQ(d["Lock"]["Value"], "1");
  EXPECT_FALSE(d.contains("AdminPatch"));
  EXPECT_FALSE(d.contains("AdminLoad"));
  EXPECT_EQ(d["GameData"]["Value"], "patched");
  EXPECT_TRUE(d.contains("DeletedPlayerData"));
}

TEST_P(RoutesTest, ARefusedUpdateChangesNothing) {
  auto [id, ticket] = server_.NewPlayer(*client_, "atomic");
  client_->Post("/Client/UpdateUserData", json{{"Data", {{"a", "1"}, {"b", "2"}}}}, ticket);
  // The request mixes an allowed write, a forbidden one and an allowed removal. If keys were
  // applied as they are checked, "a" could be changed before Lock is met, so the checks have to be
  // finished before anything is stored.
  auto r = client_->Post("/Client/UpdateUserData", json{{"Data", {{"a", "changed"}, {"Lock", "x"}}}, {"KeysToRemove", {"b"}}},
                         ticket);
  ExpectError(r, 403, "KeyNotWritable", 1110);
  auto d = client_->Post("/Client/GetUserData", json{{"Keys", {"a", "b"}}}, ticket).data()["Data"];
  EXPECT_EQ(d["a"]["Value"], "1");
  EXPECT_EQ(d["b"]["Value"], "2");
}

// The server's clock is 2026-01-01T00:00:00Z, 09:00 in Korea.
TEST_P(RoutesTest, TheLastSeenTimeMustBeAQuotedKoreanTimeNearTheServersClock) {
  auto [id, ticket] = server_.NewPlayer(*client_, "idle");
  // Times 9 minutes 30 seconds before or after the server's clock pass, and 11 minutes either way
  // is refused. The third row is earlier than the second and still accepted, so a value is
  // measured against the clock and not against the one stored before it.
  struct Case {
    const char* value;
    bool accepted;
  } cases[] = {
      {"\"2026-01-01T09:00:00.0000000+09:00\"", true},
      {"\"2026-01-01T09:09:30.0000000+09:00\"", true},
      {"\"2026-01-01T08:50:30.0000000+09:00\"", true},
      {"\"2026-01-01T08:49:00.0000000+09:00\"", false},  // backdated: more time away than was spent
      {"\"2026-01-01T09:11:00.0000000+09:00\"", false},
      {"\"2025-12-31T09:00:00.0000000+09:00\"", false},
      {"2026-01-01T09:00:00.0000000+09:00", false},  // unquoted
      {"\"2026-01-01T00:00:00.0000000Z\"", false},  // not Korean time
      {"\"yesterday\"", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto r = client_->Post("/Client/UpdateUserData", json{{"Data", {{"IdleRewardTime", c.value}}}}, ticket);
    if (c.accepted)
      EXPECT_EQ(r.status, 200) << c.value << " " << r.body;
    else
      ExpectError(r, 400, "InvalidParams", 1000);
  }
  auto d = client_->Post("/Client/GetUserData", json{{"Keys", {"IdleRewardTime"}}}, ticket).data()["Data"];
  // The value left is that of the third row, the last one accepted. The seven refused after it
  // changed nothing.
  EXPECT_EQ(d["IdleRewardTime"]["Value"], "\"2026-01-01T08:50:30.0000000+09:00\"");
  // The operator's own writes are not the game's clock.
  EXPECT_EQ(Operator("/Server/UpdateUserData", json{{"PlayFabId", id}, {"Data", {{"IdleRewardTime", "x"}}}}).status, 200);
}

// Runs each test of the suite on both storages; the PostgreSQL ones are skipped when no test
// database is set. The RoutesTest cases further down are included too, because GoogleTest expands
// the suite when the program starts and not at this line.
INSTANTIATE_TEST_SUITE_P(Backends, RoutesTest, ::testing::Values("sqlite", "postgres"), testing_backend::BackendName);

// ---- limits -----------------------------------------------------------------------------------------------

class LimitsTest : public RoutesTest {
 protected:
  // The limits are small so that short requests reach them. The body limit stays far above the
  // others: the row that exceeds the total sends a little over 3,000 bytes, so it meets the limit
  // on stored data and not the one on body size.
  void Configure(backend::Settings& s) override {
    s.limits.maxValueBytes = 1000;
    s.limits.maxKeysPerRequest = 4;
    s.limits.maxTotalBytes = 3000;
    s.limits.maxKeyNameBytes = 16;
    s.maxBodyBytes = 20000;
  }
};

TEST_P(LimitsTest, EachLimitHasItsOwnError) {
  auto [id, ticket] = server_.NewPlayer(*client_, "limits");
  std::string k1000(1000, 'v');
  // The rows share one player, so the first leaves 1,000 bytes stored. "total over" then adds
  // three values that are each allowed, which would bring it past 4,000 against a limit of 3,000.
  // "five keys" has three writes and two removals, counted together against four.
  struct Case {
    const char* what;
    json body;
    int status;
    const char* error;
    int code;
  } cases[] = {
      {"value at the limit", {{"Data", {{"a", k1000}}}}, 200, "", 0},
      {"value one over", {{"Data", {{"a", k1000 + "v"}}}}, 400, "ValueTooLarge", 1120},
      {"five keys", {{"Data", {{"a", "1"}, {"b", "1"}, {"c", "1"}}}, {"KeysToRemove", {"d", "e"}}}, 400, "TooManyKeys", 1121},
      {"key name of 17 bytes", {{"Data", {{std::string(17, 'k'), "1"}}}}, 400, "InvalidKeyName", 1123},
      {"empty key name", {{"KeysToRemove", {""}}}, 400, "InvalidKeyName", 1123},
      {"control character", {{"Data", {{"a\nb", "1"}}}}, 400, "InvalidKeyName", 1123},
      {"total over", {{"Data", {{"b", k1000}, {"c", k1000}, {"d", k1000}}}}, 400, "UserDataFull", 1122},
      {"too many keys read", {{"Keys", {"a", "b", "c", "d", "e"}}}, 400, "TooManyKeys", 1121},
  };
  for (const auto& c : cases) {
    // A body with Keys is a read and the others are updates, so one table serves both operations.
    const char* path = c.body.contains("Keys") ? "/Client/GetUserData" : "/Client/UpdateUserData";
    auto r = client_->Post(path, c.body, ticket);
    SCOPED_TRACE(c.what);
    if (c.status == 200)
      EXPECT_EQ(r.status, 200) << r.body;
    else
      ExpectError(r, c.status, c.error, c.code);
  }
  // After the refused total nothing of it stayed: two more values of 900 bytes still fit.
  EXPECT_EQ(client_->Post("/Client/UpdateUserData", json{{"Data", {{"b", std::string(900, 'x')}}}}, ticket).status, 200);
  // One byte over the body limit. The spaces hold no JSON, yet the answer is about the size, so
  // the size is what decides here.
  ExpectError(client_->Post("/Client/UpdateUserData", std::string(20001, ' '), ticket), 413, "RequestTooLarge", 1105);
  // The connection is closed after an oversize body; the next request on a new one is served.
  EXPECT_EQ(client_->Post("/Client/GetTime", json::object(), ticket).status, 200);
}

// Checks the default settings against the size of a real save, so that lowering a default too far
// fails here and not in a player's game.
TEST(DefaultLimits, FitAWholeIndentedSaveBesideItsParts) {
  backend::UserDataLimits limits;
  // Ten parts of 80 KiB and the whole save indented (a third larger) with room to grow.
  EXPECT_GE(limits.maxValueBytes, 10u * 81920u * 4 / 3);
  // The parts and the whole are stored side by side, so the total must hold ten parts of 81,920
  // bytes, 819,200 together, plus one value of the largest size.
  EXPECT_GE(limits.maxTotalBytes, 10u * 81920u + limits.maxValueBytes);
  // Ten parts and the whole save go up in one request, which makes eleven keys.
  EXPECT_GE(limits.maxKeysPerRequest, 11u);
  backend::Settings settings;
  EXPECT_GT(settings.maxBodyBytes, limits.maxValueBytes * 2);  // JSON escaping can double a value
}

INSTANTIATE_TEST_SUITE_P(Backends, LimitsTest, ::testing::Values("sqlite", "postgres"), testing_backend::BackendName);

// ---- title data and time; operator access ----------------------------------------------------------------

TEST_P(RoutesTest, TitleDataIsSetByTheOperatorAndReadByClients) {
  auto [id, ticket] = server_.NewPlayer(*client_, "title");
  // The value ends in a space on purpose: it must come back exactly as it was set.
  EXPECT_EQ(Operator("/Server/SetTitleData", json{{"Key", "MaintenanceGoogle"}, {"Value", "True "}}).status, 200);
  EXPECT_EQ(Operator("/Server/SetTitleData", json{{"Key", "AppVersionGoogle"}, {"Value", "1.2.10"}}).status, 200);
  auto all = client_->Post("/Client/GetTitleData", json::object(), ticket);
  ASSERT_EQ(all.status, 200);
  // The parentheses around the expected object are needed, since the macro would otherwise split
  // its argument at the commas inside the braces.
  EXPECT_EQ(all.data()["Data"], (json{{"AppVersionGoogle", "1.2.10"}, {"MaintenanceGoogle", "True "}}));
  // Setting a key without a Value removes it, and the next read then leaves it out although it is
  // asked for by name.
  EXPECT_EQ(Operator("/Server/SetTitleData", json{{"Key", "MaintenanceGoogle"}}).status, 200);
  auto some = client_->Post("/Client/GetTitleData", json{{"Keys", {"MaintenanceGoogle", "AppVersionGoogle"}}}, ticket);
  EXPECT_EQ(some.data()["Data"], (json{{"AppVersionGoogle", "1.2.10"}}));
  // Clients only read.
  ExpectError(client_->Post("/Client/SetTitleData", json{{"Key", "x"}, {"Value", "y"}}, ticket), 404, "RouteNotFound",
              1103);
}

// Bytes that are not UTF-8 in the database (written before the operator commands refused them) are the
// server's fault, never the reader's: the answer carries replacement characters instead of failing.
TEST_P(RoutesTest, StoredBytesThatAreNotUtf8AreAnsweredAsReplacementCharacters) {
  auto [id, ticket] = server_.NewPlayer(*client_, "bytes");
  // Written straight into the storage, because a request with such bytes would be refused as
  // malformed JSON before it got there.
  server_.server->storage().SetTitleData("Notice", std::string("caf\xc3 ok\xff"));
  auto r = client_->Post("/Client/GetTitleData", json::object(), ticket);
  ASSERT_EQ(r.status, 200) << r.body;
  // Two bytes are replaced. \xc3 opens a two-byte character but a space follows, so it becomes one
  // replacement character and the space is kept; \xff can never occur in UTF-8 and becomes the
  // second.
  EXPECT_EQ(r.data()["Data"]["Notice"], "caf\uFFFD ok\uFFFD");
}

TEST_P(RoutesTest, ServerTimeIsTheInjectedClockInUtc) {
  auto [id, ticket] = server_.NewPlayer(*client_, "time");
  // Fifteen hours after midnight UTC is already midnight of 2 January in Korea, so an answer in
  // local time would show another date. The 42 milliseconds check that the fraction is padded to
  // three digits.
  server_.Advance(std::chrono::hours(15) + std::chrono::milliseconds(42));
  // The body is empty, not "{}", and an operation without parameters accepts that.
  auto r = client_->Post("/Client/GetTime", std::string(), ticket);
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.data()["Time"], "2026-01-01T15:00:00.042Z");
}

TEST_P(RoutesTest, OperatorOperationsNeedTheKey) {
  auto [id, ticket] = server_.NewPlayer(*client_, "op");
  ExpectError(Operator("/Server/GetUserData", json{{"PlayFabId", id}}, "wrong"), 403, "NotAuthorized", 1102);
  ExpectError(Operator("/Server/GetUserData", json{{"PlayFabId", id}}, ""), 403, "NotAuthorized", 1102);
  // A client ticket is no operator key.
  ExpectError(client_->Post("/Server/SetTitleData", json{{"Key", "k"}, {"Value", "v"}}, ticket), 403, "NotAuthorized",
              1102);
  // The key is right here, so the answer is about the player. With a wrong key, as above, the
  // caller gets NotAuthorized.
  ExpectError(Operator("/Server/GetUserData", json{{"PlayFabId", "NOSUCHPLAYER"}}), 404, "AccountNotFound", 1001);
  // The operator can read an entry whose permission is Private, as the session key's is.
  auto r = Operator("/Server/GetUserData", json{{"PlayFabId", id}, {"Keys", {"PlayFabSessionKey"}}});
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(r.data()["Data"].contains("PlayFabSessionKey"));
}

// ---- bad input --------------------------------------------------------------------------------------------

TEST_P(RoutesTest, BadInputGetsAJsonErrorAndTheServerGoesOn) {
  auto [id, ticket] = server_.NewPlayer(*client_, "bad");
  // The body is raw text so that broken JSON can be sent as it is. Text that does not parse, is
  // not UTF-8 or is no object gives MalformedJson; an object with a field of the wrong type or a
  // missing one gives InvalidParams; an unknown path gives RouteNotFound, even with an empty body.
  struct Case {
    const char* path;
    std::string body;
    int status;
    const char* error;
    int code;
  } cases[] = {
      {"/Client/UpdateUserData", "{\"Data\":", 400, "MalformedJson", 1106},
      {"/Client/UpdateUserData", "[1,2]", 400, "MalformedJson", 1106},
      {"/Client/UpdateUserData", "\"text\"", 400, "MalformedJson", 1106},
      {"/Client/UpdateUserData", "{\"Data\":\"\xff\xfe\"}", 400, "MalformedJson", 1106},
      {"/Client/UpdateUserData", "{\"Data\":{\"a\":1}}", 400, "InvalidParams", 1000},
      {"/Client/UpdateUserData", "{\"Data\":[\"a\"]}", 400, "InvalidParams", 1000},
      {"/Client/UpdateUserData", "{\"KeysToRemove\":\"a\"}", 400, "InvalidParams", 1000},
      {"/Client/UpdateUserData", "{\"KeysToRemove\":[1]}", 400, "InvalidParams", 1000},
      {"/Client/UpdateUserData", "{\"Data\":{\"a\":\"1\"},\"Permission\":\"Secret\"}", 400, "InvalidParams", 1000},
      {"/Client/GetUserData", "{\"Keys\":{}}", 400, "InvalidParams", 1000},
      {"/Client/GetTitleData", "{\"Keys\":[null]}", 400, "InvalidParams", 1000},
      {"/Client/LoginWithCustomID", "{}", 400, "InvalidParams", 1000},
      {"/Client/LoginWithCustomID", "{\"CustomId\":7}", 400, "InvalidParams", 1000},
      {"/Client/LoginWithCustomID", "{\"CustomId\":\"\"}", 400, "InvalidParams", 1000},
      {"/Client/LoginWithCustomID", "{\"CustomId\":\"x\",\"CreateAccount\":\"yes\"}", 400, "InvalidParams", 1000},
      {"/Client/LoginWithCustomID", "{\"CustomId\":\"x\",\"InfoRequestParameters\":[]}", 400, "InvalidParams", 1000},
      {"/Client/Nothing", "{}", 404, "RouteNotFound", 1103},
      {"/", "", 404, "RouteNotFound", 1103},
  };
  for (const auto& c : cases) {
    // Names the row in any failure that ExpectError reports, since its own messages show only the
    // answer.
    SCOPED_TRACE(std::string(c.path) + " " + c.body);
    ExpectError(client_->Post(c.path, c.body, ticket), c.status, c.error, c.code);
  }
  ExpectError(client_->Post("/Client/GetTime", "", ticket, {}, "GET"), 405, "MethodNotAllowed", 1104);
  auto garbage = client_->Raw("NOT HTTP AT ALL\r\n\r\n");
  // Status 0 stands for no answer read: the server may simply drop such a connection, but if it
  // does answer, the answer has to be a proper error.
  if (garbage.status != 0) ExpectError(garbage, 400, "MalformedRequest", 1107);
  // The garbage may have left the old connection unusable, so the last request, which shows that
  // the server still works, goes over a new one.
  client_->Close();
  EXPECT_EQ(client_->Post("/Client/GetTime", json::object(), ticket).status, 200);
}

TEST_P(RoutesTest, NoSecretReachesTheLog) {
  // Capturing starts before the login, so lines written while the custom id and the new ticket are
  // handled are examined too.
  engine::LogCapture log;
  auto login = client_->Post("/Client/LoginWithCustomID", json{{"CustomId", "secret-custom-id"}, {"CreateAccount", true}});
  std::string ticket = login.data()["SessionTicket"];
  client_->Post("/Client/UpdateUserData", json{{"Data", {{"Lock", "x"}}}}, ticket);
  // The ticket with one letter added is unknown to the server but still contains the real one, so
  // a line quoting the refused ticket would be caught below.
  client_->Post("/Client/GetTime", json::object(), ticket + "x");
  Operator("/Server/GetTitleData", json::object(), "guess");
  // A call with the right key, after one with a wrong key, so that both the accepted and the
  // refused path had the chance to log it.
  Operator("/Server/GetTitleData", json::object());
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(ticket), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("secret-custom-id"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kOperatorKey), std::string::npos) << line.text;
  }
}
