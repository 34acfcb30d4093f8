#include "server/PlayFabLogin.h"

#include "engine/base/Crypto.h"


#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "foundation/DebugUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabClientAPI.h"

using namespace PlayFab;

namespace {
// Not the game's seeded random: two devices on the same seed must never share a custom id.
std::string RandomHexId() { return engine::RandomHex(16); }
}  // namespace

void PlayFabLogin::Awake() {
  Singleton<PlayFabLogin>::Awake();
  engine::GameObject::DontDestroyOnLoad(gameObject());
  buildVer = engine::Application::version();
}

std::string PlayFabLogin::GetOrCreateAnonID() {
  if (!ObscuredPrefsManager::HasKey(kAnonIdKey)) {
    ObscuredPrefsManager::Set(kAnonIdKey, RandomHexId());
    DebugAndText("A new anonymous id was generated.");
  }
  return ObscuredPrefsManager::Get(kAnonIdKey, "");
}

void PlayFabLogin::DebugAndText(const std::string& text) { DebugUtil::DebugText(text); }

namespace {
// What a login callback left for the routine that polls it.
struct LoginAnswer {
  bool done = false;
  std::optional<LoginResult> result;
  PlayFabError error;
};
}  // namespace

engine::Routine PlayFabLogin::LoginWithCustomId() {
  auto answer = std::make_shared<LoginAnswer>();
  LoginWithCustomIDRequest request;
  request.CustomId = GetOrCreateAnonID();
  request.CreateAccount = true;
  PlayFabClientAPI::LoginWithCustomID(
      request,
      [answer](const LoginResult& r) {
        answer->result = r;
        answer->done = true;
      },
      [answer](const PlayFabError& e) {
        answer->error = e;
        answer->done = true;
      });
  // The wait holds a plain pointer: the frame's shared pointer keeps the answer alive across it.
  const LoginAnswer* polled = answer.get();
  co_await engine::WaitUntil([polled] { return polled->done; });
  if (!answer->result) {
    OnLoginFailure(answer->error);
    co_return;
  }
  playfabId = answer->result->PlayFabId;
  OnLoginSuccess(*answer->result);
  engine::PlayerPrefs::SetString(kPlayFabSessionKey, answer->result->SessionId);
  loginPlatformType = LoginPlatformType::None;
}

void PlayFabLogin::OnLoginSuccess(const LoginResult& result) {
  playfabId = result.PlayFabId;
  DebugAndText(result.NewlyCreated ? "New account created" : "Logged in with an existing account..");
  CheckDisplayName();
}

void PlayFabLogin::OnLoginFailure(const PlayFabError& error) {
  engine::Log::Error("로그인 실패: " + error.GenerateErrorReport());
  isSuccess = false;
}

void PlayFabLogin::CheckDisplayName() {
  engine::Ref<PlayFabLogin> self(this);
  PlayFabClientAPI::GetAccountInfo(
      {},
      [self](const GetAccountInfoResult& r) {
        PlayFabLogin* login = self.get();
        if (!login) return;
        const std::string& name = r.AccountInfo.TitleInfo.DisplayName;
        if (name.empty()) {
          DebugAndText("Nickname is not set. Please create a nickname.");
          return;
        }
        DebugAndText("Nickname is already set. : " + name);
        login->displayId = name;
        login->playfabId = r.AccountInfo.PlayFabId;
        login->isSuccess = true;
      },
      [](const PlayFabError& e) {
        DebugAndText("<color=red>Failed to retrieve account information.</color>");
        engine::Log::Error("Failed to retrieve account information.: " + e.GenerateErrorReport());
      });
}
