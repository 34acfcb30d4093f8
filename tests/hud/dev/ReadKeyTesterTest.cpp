// The developers' server-function check: passing against our server, and each way it fails (no login, a
// call the server refuses, an answer without a result or with another status), each logged as its own line.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "hud/dev/ReadKeyTester.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

constexpr const char* kPassed = "테스트 통과! 로봇이 자신의 출입증(키)을 성공적으로 읽었습니다.";
constexpr const char* kScriptFailed = "테스트 실패: 스크립트는 실행되었으나 오류를 반환했습니다.";

class ReadKeyTesterTest : public EmbeddedServerFixture {
 protected:
  // Runs the check and the frames its answer needs; the log of it.
  std::vector<std::string> RunCheck() {
    engine::LogCapture log;
    engine::GameObject::Create("Btn_ReadKeyTest")->AddComponent<ReadKeyTester>()->RunReadKeyTest();
    Frames(5);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ReadKeyTesterTest, PassesOnceTheServerReadTheCallersKeys) {
  PutOnServer("Gold", "10");
  auto lines = RunCheck();
  EXPECT_TRUE(Has(lines, kPassed));
  EXPECT_TRUE(Has(lines, "user-data keys of the caller")) << "the function's message follows";
  EXPECT_FALSE(Has(lines, "테스트 실패"));
}

TEST_F(ReadKeyTesterTest, FailsWithoutALoginAndWhenTheCallIsRefused) {
  PlayFab::PlayFabClientAPI::ForgetAllCredentials();
  auto lines = RunCheck();
  EXPECT_TRUE(Has(lines, "서버에 로그인되어 있지 않습니다!"));
  EXPECT_FALSE(Has(lines, kPassed));

  // A session the server no longer honours: the call itself fails, with the server's report.
  bool done = false;
  PlayFab::PlayFabClientAPI::LoginWithCustomID({"util-device", false, std::nullopt},
                                               [&done](const PlayFab::LoginResult&) { done = true; },
                                               [&done](const PlayFab::PlayFabError&) { done = true; });
  for (int i = 0; i < 50 && !done; ++i) Frames(1);
  *serverMs_ += 40LL * 24 * 3600 * 1000;  // past the session's lifetime
  lines = RunCheck();
  EXPECT_TRUE(Has(lines, "테스트 실패: Cloud Script 호출 자체가 실패했습니다."));
  EXPECT_TRUE(Has(lines, "SessionExpired"));
}

TEST(ReadKeyTesterVerdict, ReadsTheFunctionsAnswer) {
  struct Case {
    const char* name;
    nlohmann::json result;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"success", {{"status", "SUCCESS"}, {"message", "read 3"}}, {kPassed, "read 3"}},
      {"another status", {{"status", "FAILED"}, {"message", "no key"}}, {kScriptFailed, "no key"}},
      {"lower-case success is not success", {{"status", "success"}, {"message", "m"}}, {kScriptFailed, "m"}},
      {"no status", {{"message", "m"}}, {kScriptFailed, "m"}},
      {"not an object", "SUCCESS", {kScriptFailed, "\"SUCCESS\""}},
      {"no result",
       nullptr,
       {"테스트 실패: Cloud Script가 null 결과를 반환했습니다. Cloud Script 로그를 확인해주세요."}},
  };
  for (const Case& c : cases) {
    PlayFab::ExecuteCloudScriptResult answer;
    answer.FunctionName = "testReadKey";
    answer.FunctionResult = c.result;
    EXPECT_EQ(ReadKeyTester::Verdict(answer), c.lines) << c.name;
  }
}

}  // namespace
