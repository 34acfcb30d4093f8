/*
 * Registers a nickname in three steps: the local rule check, a lookup of the name on the back end,
 * then the update itself. The confirm button enters through CheckAndRegisterNickname, which sets
 * busy_ before it starts IeRegister; each way out of that routine clears it again. Success is
 * final: isNicknameRegistered then turns further presses away.
 */
#include "server/NicknameManager.h"

#include "engine/core/GameObject.h"
#include "platform/PlayFabClientAPI.h"
#include "server/NicknameValidator.h"
#include "server/ServerAnswer.h"
#include "server/StartupManager.h"

using namespace PlayFab;

namespace {
void SetResult(engine::Text* line, const std::string& text) {
  if (line) line->SetText(text);
}

std::string T(const char* ko, const char* en) { return StartupManager::TitleText(ko, en); }
}  // namespace

// The known codes have fixed texts and drop the server's message; only an unlisted code appends
// it.
std::string NicknameManager::UpdateErrorText(int code, const std::string& message) {
  switch (code) {
    case 1000: return T("입력한 정보가 올바르지 않습니다.", "The details entered are not valid.");
    case 1005: return T("이메일 주소 형식이 올바르지 않습니다.", "The e-mail address is not well formed.");
    case 1007: return T("사용할 수 없는 닉네임입니다.", "This nickname cannot be used.");
    case 1009: return T("닉네임이 이미 사용 중입니다.", "This nickname is already in use.");
    case 1058: return T("이미 존재하는 닉네임입니다.", "This nickname already exists.");
    default: return T("알 수 없는 오류가 발생했습니다: ", "An unknown error occurred: ") + message;
  }
}

void NicknameManager::CheckAndRegisterNickname() {
  if (busy_ || isNicknameRegistered) return;
  // Without an input field the name is empty, and the validator refuses it because it asks for at
  // least one character.
  engine::InputField* input = nicknameInputField.get();
  currentNickname = input ? input->text() : std::string();
  if (!NicknameValidator::IsValidNickname(currentNickname)) {
    SetResult(resultText.get(), T("닉네임은 한글 또는 영어로, 공백 없이 8자 이하만 가능합니다.",
                                 "A nickname is up to 8 Korean or English letters, without spaces."));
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
    SetResult(resultText.get(), T("이미 사용 중인 닉네임입니다.", "This nickname is already taken."));
    busy_ = false;
    co_return;
  }
  // AccountNotFound is the answer hoped for: nobody holds the name. Any other error leaves that
  // open, so nothing is registered.
  if (lookup->error.Error != PlayFabErrorCode::AccountNotFound) {
    SetResult(resultText.get(), T("중복 확인 실패: ", "Could not check the nickname: ") + lookup->error.GenerateErrorReport());
    busy_ = false;
    co_return;
  }
  // Another player can take the name between the lookup and this call, so the update's own refusal
  // is still handled below.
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
  SetResult(resultText.get(), T("닉네임 등록이 완료되었습니다!", "Your nickname is registered!"));
  // Set before the callback runs, so a callback that asks IsNicknameRegistered already gets true.
  isNicknameRegistered = true;
  if (onDecisionCallback) onDecisionCallback(true);
}
