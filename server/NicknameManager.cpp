#include "server/NicknameManager.h"

#include "engine/core/GameObject.h"
#include "platform/PlayFabClientAPI.h"
#include "server/NicknameValidator.h"
#include "server/ServerAnswer.h"

using namespace PlayFab;

namespace {
void SetResult(engine::Text* line, const std::string& text) {
  if (line) line->SetText(text);
}
}  // namespace

std::string NicknameManager::UpdateErrorText(int code, const std::string& message) {
  switch (code) {
    case 1000: return "입력한 정보가 올바르지 않습니다.";
    case 1005: return "이메일 주소 형식이 올바르지 않습니다.";
    case 1007: return "사용할 수 없는 닉네임입니다.";
    case 1009: return "닉네임이 이미 사용 중입니다.";
    case 1058: return "이미 존재하는 닉네임입니다.";
    default: return "알 수 없는 오류가 발생했습니다: " + message;
  }
}

void NicknameManager::CheckAndRegisterNickname() {
  if (busy_ || isNicknameRegistered) return;
  engine::InputField* input = nicknameInputField.get();
  currentNickname = input ? input->text() : std::string();
  if (!NicknameValidator::IsValidNickname(currentNickname)) {
    SetResult(resultText.get(), "닉네임은 한글 또는 영어로, 공백 없이 8자 이하만 가능합니다.");
    return;
  }
  busy_ = true;
  StartCoroutine(IeRegister(currentNickname), "IeRegister");
}

engine::Routine NicknameManager::IeRegister(std::string nickname) {
  auto lookup = ServerAnswer<GetAccountInfoResult>::Make();
  GetAccountInfoRequest byName;
  byName.TitleDisplayName = nickname;
  PlayFabClientAPI::GetAccountInfo(byName, lookup->OnSuccess(), lookup->OnError());
  auto waitLookup = lookup->Wait();
  co_await waitLookup;
  if (lookup->ok()) {
    SetResult(resultText.get(), "이미 사용 중인 닉네임입니다.");
    busy_ = false;
    co_return;
  }
  if (lookup->error.Error != PlayFabErrorCode::AccountNotFound) {
    SetResult(resultText.get(), "중복 확인 실패: " + lookup->error.GenerateErrorReport());
    busy_ = false;
    co_return;
  }
  auto update = ServerAnswer<UpdateUserTitleDisplayNameResult>::Make();
  PlayFabClientAPI::UpdateUserTitleDisplayName({nickname}, update->OnSuccess(), update->OnError());
  auto waitUpdate = update->Wait();
  co_await waitUpdate;
  busy_ = false;
  if (!update->ok()) {
    SetResult(resultText.get(), UpdateErrorText(static_cast<int>(update->error.Error), update->error.ErrorMessage));
    co_return;
  }
  if (engine::InputField* input = nicknameInputField.get()) input->gameObject()->SetActive(false);
  SetResult(resultText.get(), "닉네임 등록이 완료되었습니다!");
  isNicknameRegistered = true;
  if (onDecisionCallback) onDecisionCallback(true);
}
