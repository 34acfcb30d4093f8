// Logins by outside identities, their codes and tokens, links and display names, on SQLite and PostgreSQL.
// Sections: issuer and codes, identity tokens, links, display names.

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Crypto.h"
#include "tests/backend/TestServer.h"
#include "tests/server/NicknameCases.h"

using nlohmann::json;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;

namespace {
constexpr const char* kIdentityKey = "identity-test-key-51c2";

std::string B64(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) out += a[(acc >> (bits -= 6)) & 63];
  }
  if (bits) out += a[(acc << (6 - bits)) & 63];
  return out;
}

// A token signed with the server's key, so a test can vary one claim at a time.
std::string Token(const json& payload, const std::string& key = kIdentityKey) {
  std::string signed_ = B64(R"({"alg":"HS256","typ":"JWT"})") + "." + B64(payload.dump());
  return signed_ + "." + engine::HmacSha256Hex(key, "apple-token:" + signed_);
}
json With(json j, const char* key, json value) {
  j[key] = std::move(value);
  return j;
}
}  // namespace

class IdentityRoutesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    server_.settings.identityKey = kIdentityKey;
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
  }
  static std::string Secret(char c) { return std::string(64, c); }
  json Code(const std::string& secret) {
    return client_->Post("/Identity/GetServerAuthCode", json{{"AccountSecret", secret}}).data();
  }
  json AppleToken(const std::string& secret) {
    return client_->Post("/Identity/GetIdentityToken", json{{"AccountSecret", secret}}).data();
  }
  Reply GoogleLogin(const std::string& code, bool create) {
    return client_->Post("/Client/LoginWithGooglePlayGamesServices",
                         json{{"ServerAuthCode", code}, {"CreateAccount", create}, {"TitleId", "IdleCats"}});
  }
  Reply AppleLogin(const std::string& token, bool create) {
    return client_->Post("/Client/LoginWithApple", json{{"IdentityToken", token}, {"CreateAccount", create}});
  }
  json Info(const std::string& ticket) {
    return client_->Post("/Client/GetAccountInfo", json::object(), ticket).data()["AccountInfo"];
  }
  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
};

// ---- issuer and codes -------------------------------------------------------------------------------------

TEST_P(IdentityRoutesTest, AGoogleCodeCreatesOnceIsSingleUseAndTheIdComesFromTheSecret) {
  auto code = Code(Secret('a'));
  EXPECT_EQ(GoogleLogin(code["ServerAuthCode"], false).errorCode(), 1001);  // no account yet, code not spent
  auto created = GoogleLogin(Code(Secret('a'))["ServerAuthCode"], true);
  ASSERT_EQ(created.status, 200) << created.body;
  EXPECT_TRUE(created.data()["NewlyCreated"].get<bool>());
  std::string player = created.data()["PlayFabId"];

  auto again = GoogleLogin(Code(Secret('a'))["ServerAuthCode"], false);
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.data()["PlayFabId"], player);
  EXPECT_EQ(Info(again.data()["SessionTicket"])["GooglePlayGamesInfo"]["GooglePlayGamesPlayerId"], code["PlayerId"]);

  std::string reused = Code(Secret('a'))["ServerAuthCode"];
  ASSERT_EQ(GoogleLogin(reused, false).status, 200);
  EXPECT_EQ(GoogleLogin(reused, false).errorCode(), 1172);
  // A second stand-in account is a second identity.
  EXPECT_NE(GoogleLogin(Code(Secret('b'))["ServerAuthCode"], true).data()["PlayFabId"], player);
}

TEST_P(IdentityRoutesTest, ForgedExpiredAndMalformedCodesAreRefused) {
  std::string good = Code(Secret('c'))["ServerAuthCode"];
  std::string forged = good;
  forged.back() = forged.back() == '0' ? '1' : '0';
  std::string otherSub = good;
  otherSub[4] = otherSub[4] == 'A' ? 'B' : 'A';  // the payload changed under the same signature
  struct Case {
    std::string code;
    int error;
  } cases[] = {{forged, 1170}, {otherSub, 1170}, {"4/abc", 1170}, {"not-a-code", 1170}, {"", 1000}};
  for (const auto& k : cases) EXPECT_EQ(GoogleLogin(k.code, true).errorCode(), k.error) << k.code;
  EXPECT_EQ(client_->Post("/Identity/GetServerAuthCode", json{{"AccountSecret", "short"}}).errorCode(), 1178);

  server_.Advance(std::chrono::minutes(5));
  EXPECT_EQ(GoogleLogin(good, true).errorCode(), 1171);
}

// ---- identity tokens --------------------------------------------------------------------------------------

TEST_P(IdentityRoutesTest, AnAppleTokenLogsInUntilItExpiresAndOnlyWithItsOwnClaims) {
  auto issued = AppleToken(Secret('d'));
  auto created = AppleLogin(issued["IdentityToken"], true);
  ASSERT_EQ(created.status, 200) << created.body;
  // The same token probes and then enters the account, as a device does.
  EXPECT_EQ(AppleLogin(issued["IdentityToken"], false).data()["PlayFabId"], created.data()["PlayFabId"]);
  EXPECT_EQ(Info(created.data()["SessionTicket"])["AppleAccountInfo"]["AppleSubjectId"], issued["UserId"]);

  int64_t exp = (server_.nowMs + 60'000) / 1000;
  json claims = {{"iss", "https://appleid.idlecats.local"}, {"sub", issued["UserId"]}, {"aud", "IdleCats"}, {"exp", exp}};
  struct Case {
    const char* what;
    std::string token;
    int error;
  } cases[] = {
      {"own signature", Token(claims), 0},
      {"another key", Token(claims, "someone-else"), 1173},
      {"another audience", Token(With(claims, "aud", "OtherGame")), 1173},
      {"another issuer", Token(With(claims, "iss", "https://evil.example")), 1173},
      {"no subject", Token(With(claims, "sub", "")), 1173},
      {"expired", Token(With(claims, "exp", server_.nowMs / 1000)), 1174},
      {"two parts", "abc.def", 1173},
  };
  for (const auto& k : cases) {
    auto r = AppleLogin(k.token, false);
    EXPECT_EQ(k.error ? r.errorCode() : r.status, k.error ? k.error : 200) << k.what << ": " << r.body;
  }
  server_.Advance(std::chrono::minutes(10));
  EXPECT_EQ(AppleLogin(issued["IdentityToken"], false).errorCode(), 1174);
}

// ---- links ------------------------------------------------------------------------------------------------

TEST_P(IdentityRoutesTest, ALinkClaimsTheIdentityAndForceLinkMovesItFromAnotherAccount) {
  auto [guestA, ticketA] = server_.NewPlayer(*client_, "guest-a");
  auto [guestB, ticketB] = server_.NewPlayer(*client_, "guest-b");
  auto link = [&](const std::string& ticket, bool force) {
    return client_->Post("/Client/LinkGooglePlayGamesServicesAccount",
                         json{{"ServerAuthCode", Code(Secret('e'))["ServerAuthCode"]}, {"ForceLink", force}}, ticket);
  };
  ASSERT_EQ(link(ticketA, false).status, 200);
  EXPECT_EQ(link(ticketA, false).status, 200);  // linking again is no change
  EXPECT_EQ(GoogleLogin(Code(Secret('e'))["ServerAuthCode"], false).data()["PlayFabId"], guestA);
  EXPECT_EQ(link(ticketB, false).errorCode(), 1175);

  ASSERT_EQ(link(ticketB, true).status, 200);
  EXPECT_FALSE(Info(ticketA).contains("GooglePlayGamesInfo"));
  EXPECT_EQ(GoogleLogin(Code(Secret('e'))["ServerAuthCode"], false).data()["PlayFabId"], guestB);

  // One identity of a kind per account.
  auto other = client_->Post("/Client/LinkGooglePlayGamesServicesAccount",
                             json{{"ServerAuthCode", Code(Secret('f'))["ServerAuthCode"]}}, ticketB);
  EXPECT_EQ(other.errorCode(), 1176);

  EXPECT_EQ(client_->Post("/Client/UnlinkGooglePlayGamesServicesAccount", json::object(), ticketB).status, 200);
  EXPECT_EQ(client_->Post("/Client/UnlinkGooglePlayGamesServicesAccount", json::object(), ticketB).errorCode(), 1177);
  EXPECT_EQ(GoogleLogin(Code(Secret('e'))["ServerAuthCode"], false).errorCode(), 1001);

  auto apple = client_->Post("/Client/LinkApple", json{{"IdentityToken", AppleToken(Secret('e'))["IdentityToken"]}}, ticketA);
  ASSERT_EQ(apple.status, 200) << apple.body;
  EXPECT_TRUE(Info(ticketA).contains("AppleAccountInfo"));
  EXPECT_EQ(client_->Post("/Client/UnlinkApple", json::object(), ticketA).status, 200);
  EXPECT_FALSE(Info(ticketA).contains("AppleAccountInfo"));
}

// ---- display names ----------------------------------------------------------------------------------------

TEST_P(IdentityRoutesTest, TheServerChecksTheNicknamePatternItself) {
  auto [player, ticket] = server_.NewPlayer(*client_, "namer");
  for (const auto& k : kNicknameCases) {
    // Bytes that are not UTF-8 travel as U+FFFD, which the pattern refuses like any other sign.
    std::string body = json{{"DisplayName", k.name}}.dump(-1, ' ', false, json::error_handler_t::replace);
    auto r = client_->Post("/Client/UpdateUserTitleDisplayName", body, ticket);
    if (k.valid)
      EXPECT_EQ(r.status, 200) << k.name << ": " << r.body;
    else
      EXPECT_EQ(r.errorCode(), 1000) << k.name << ": " << r.body;
  }
}

TEST_P(IdentityRoutesTest, ReservedAndTakenNamesAreRefusedAndTheLookupShowsOnlyIdAndName) {
  auto [a, ticketA] = server_.NewPlayer(*client_, "name-a");
  auto [b, ticketB] = server_.NewPlayer(*client_, "name-b");
  auto set = [&](const std::string& ticket, const std::string& name) {
    return client_->Post("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", name}}, ticket);
  };
  EXPECT_EQ(set(ticketA, "ADMIN").errorCode(), 1007);
  EXPECT_EQ(set(ticketA, "운영자").errorCode(), 1007);
  ASSERT_EQ(set(ticketA, "고양이").status, 200);
  EXPECT_EQ(set(ticketA, "고양이").status, 200);  // one's own name again
  EXPECT_EQ(set(ticketB, "고양이").errorCode(), 1009);

  auto found = client_->Post("/Client/GetAccountInfo", json{{"TitleDisplayName", "고양이"}}, ticketB);
  ASSERT_EQ(found.status, 200) << found.body;
  EXPECT_EQ(found.data()["AccountInfo"], (json{{"PlayFabId", a}, {"TitleInfo", {{"DisplayName", "고양이"}}}}));
  EXPECT_EQ(client_->Post("/Client/GetAccountInfo", json{{"TitleDisplayName", "없는이름"}}, ticketB).errorCode(), 1001);

  // A released name is free again.
  ASSERT_EQ(set(ticketA, "새이름").status, 200);
  EXPECT_EQ(set(ticketB, "고양이").status, 200);
}

TEST_P(IdentityRoutesTest, TwoPlayersRacingForOneNameGetItOnce) {
  constexpr int kPlayers = 6;
  std::vector<std::string> tickets;
  for (int i = 0; i < kPlayers; ++i) tickets.push_back(server_.NewPlayer(*client_, "racer-" + std::to_string(i)).second);
  std::vector<int> codes(kPlayers);
  std::vector<std::thread> threads;
  for (int i = 0; i < kPlayers; ++i)
    threads.emplace_back([&, i] {
      TestClient own(server_.port());
      auto r = own.Post("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "먼저"}}, tickets[i]);
      codes[i] = r.status == 200 ? 0 : r.errorCode();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 1009), kPlayers - 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, IdentityRoutesTest, ::testing::Values("sqlite", "postgres"),
                         testing_backend::BackendName);
