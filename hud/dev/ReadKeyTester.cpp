/*
 * Calls one server function and turns its answer into log lines. RunReadKeyTest sends the request
 * only for a logged-in client, and Verdict judges the answer without touching any component state.
 * A call that fails outright is logged apart from a script that ran but returned an error.
 */
#include "hud/dev/ReadKeyTester.h"

#include "engine/base/Log.h"
#include "platform/PlayFabClientAPI.h"

namespace {
// Gives a text message without its JSON quotes and any other value in its JSON form, so 7 becomes
// "7"; a missing message gives an empty string.
std::string MessageOf(const nlohmann::json& result) {
  auto it = result.find("message");
  if (it == result.end()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

void ReadKeyTester::RunReadKeyTest() {
  if (!PlayFab::PlayFabClientAPI::IsClientLoggedIn()) {
    engine::Log::Info("서버에 로그인되어 있지 않습니다! 먼저 게임의 정상적인 로그인 절차를 완료해주세요.");
    return;
  }
  PlayFab::ExecuteCloudScriptRequest request;
  request.FunctionName = "testReadKey";
  request.GeneratePlayStreamEvent = true;
  PlayFab::PlayFabClientAPI::ExecuteCloudScript(
      request,
      [](const PlayFab::ExecuteCloudScriptResult& answer) {
        // Verdict is static and the callback captures nothing, so an answer arriving after the
        // component is gone touches no dead object.
        for (const std::string& line : Verdict(answer)) engine::Log::Info(line);
      },
      [](const PlayFab::PlayFabError& e) {
        engine::Log::Info("테스트 실패: Cloud Script 호출 자체가 실패했습니다.");
        engine::Log::Info(e.GenerateErrorReport());
      });
}

std::vector<std::string> ReadKeyTester::Verdict(const PlayFab::ExecuteCloudScriptResult& answer) {
  const nlohmann::json& result = answer.FunctionResult;
  if (result.is_null())
    return {"테스트 실패: Cloud Script가 null 결과를 반환했습니다. Cloud Script 로그를 확인해주세요."};
  // Anything but an object with "status" "SUCCESS" is a failure the developer should read.
  const bool passed = result.is_object() && result.value("status", nlohmann::json()) == "SUCCESS";
  // A result that is not an object is shown whole: a bare "SUCCESS" string counts as failed and is
  // logged with its quotes.
  const std::string message = result.is_object() ? MessageOf(result) : result.dump();
  if (passed) return {"테스트 통과! 로봇이 자신의 출입증(키)을 성공적으로 읽었습니다.", message};
  return {"테스트 실패: 스크립트는 실행되었으나 오류를 반환했습니다.", message};
}
