/*
 * Signs the player in with Google, Apple or a generated id, and looks up the last-save summary of
 * an existing account. Each routine turns callback answers into a wait: the request writes into a
 * shared holder, the routine sleeps until it is filled, then reports once through its own
 * callback. The two account lookups log in without creating an account and read the user data of
 * that login, while the real sign-ins store their session through KeepSession. The Google lookup
 * fetches its own key first; the Apple routines need a token the caller already has, such as the
 * one from IeGetAppleKey.
 */
#include "server/LoginUtil.h"

#include <nlohmann/json.hpp>

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/AppleAuthManager.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayGamesPlatform.h"
#include "server/AppleLoginManager.h"
#include "server/GameDataSyncManager.h"
#include "server/ServerAnswer.h"

using namespace PlayFab;

namespace {
// A GUID in its 36-character hyphenated form.
std::string HyphenatedGuid() {
  // Needs 32 hex digits from the 16 random bytes: cut into 8, 4, 4, 4 and the remaining 12, they
  // make 36 characters with the four hyphens.
  std::string h = engine::RandomHex(16);
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}
}  // namespace

bool LastSaveInfo::Parse(const std::string& text, LastSaveInfo& out, std::string& error) {
  // Cleared first, so a failed parse never leaves an earlier summary in `out`.
  out = {};
  // The false turns exceptions off; broken text comes back as a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not JSON";
    return false;
  }
  // A JSON null is accepted as an empty summary, not reported as an error.
  if (j.is_null()) return true;
  if (!j.is_object()) {
    error = "not an object";
    return false;
  }
  // A missing field or one that is not a string reads as empty: "Lv": "12" gives 12, but a bare
  // number 12 gives nothing.
  auto field = [&j](const char* name) { return j.contains(name) && j[name].is_string() ? j[name].get<std::string>() : ""; };
  out = {field("Name"), field("Time"), field("Lv")};
  return true;
}

// With markLogin false the session id is stored and the login mark stays as it was.
void LoginUtil::KeepSession(const LoginResult& result, bool markLogin) {
  engine::PlayerPrefs::SetString(kPlayFabSessionKey, result.SessionId);
  if (markLogin) engine::PlayerPrefs::SetString(kLoginKey, "true");
}

// False has two meanings: with `error` untouched there is no summary, with `error` filled the
// summary is unreadable. Callers must therefore pass in an empty `error`.
bool LoginUtil::ReadLastSave(const GetUserDataResult& data, LastSaveInfo& out, std::string& error) {
  auto it = data.Data.find("LastSaveInfo");
  if (it == data.Data.end()) return false;
  return LastSaveInfo::Parse(it->second.Value, out, error);
}

engine::Routine LoginUtil::IeGetGoogleKey(std::function<void(bool, std::string, std::string)> callback) {
  // Shared with the callback, so an answer that arrives after this routine is gone still writes to
  // live memory. The optional tells "no answer yet" from any status, failures included.
  auto status = std::make_shared<std::optional<SignInStatus>>();
  PlayGamesPlatform::Instance().Authenticate([status](SignInStatus s) { *status = s; });
  auto signedIn = engine::WaitUntil([s = status.get()] { return s->has_value(); });
  co_await signedIn;
  std::string code, player;
  if (**status == SignInStatus::Success) {
    // An empty code is still an answer and ends the wait; the check after the branches then treats
    // it as a failure.
    auto got = std::make_shared<std::optional<std::string>>();
    PlayGamesPlatform::Instance().RequestServerSideAccess(true, [got](const std::string& c) { *got = c; });
    auto gotCode = engine::WaitUntil([g = got.get()] { return g->has_value(); });
    co_await gotCode;
    code = **got;
    if (!code.empty()) player = PlayGamesPlatform::Instance().GetUserId();
  } else {
    engine::Log::Warning(std::string("Google 로그인 실패: ") + SignInStatusName(**status));
  }
  // One exit for a refused sign-in, an empty code and an empty player id, so success always
  // carries both values.
  if (code.empty() || player.empty()) {
    engine::Log::Warning("Google 로그인 실패 또는 결과 없음");
    callback(false, "", "");
    co_return;
  }
  callback(true, code, player);
}

engine::Routine LoginUtil::IeGetAppleKey(std::function<void(bool, std::string, std::string)> callback) {
  AppleLoginManager* holder = AppleLoginManager::Instance();
  AppleAuthManager* manager = holder ? holder->authManager() : nullptr;
  // Answers at once when Apple sign-in cannot run here, so the caller is not left waiting.
  if (!AppleAuthManager::IsCurrentPlatformSupported() || !manager) {
    callback(false, "", "");
    co_return;
  }
  struct Answer {
    // Set by both outcomes, so a failure ends the wait too, with the credential still empty.
    bool done = false;
    std::optional<AppleIdCredential> credential;
  };
  auto answer = std::make_shared<Answer>();
  manager->LoginWithAppleId(
      LoginOptions::None,
      [answer](const AppleIdCredential& c) {
        // The credential goes in before `done`, which is what releases the waiting routine.
        answer->credential = c;
        answer->done = true;
      },
      [answer](const std::string&) { answer->done = true; });
  auto answered = engine::WaitUntil([a = answer.get()] { return a->done; });
  co_await answered;
  if (!answer->credential || answer->credential->IdentityToken.empty()) {
    engine::Log::Warning("Apple 로그인 실패 또는 결과 없음");
    callback(false, "", "");
    co_return;
  }
  callback(true, answer->credential->IdentityToken, answer->credential->User);
}

engine::Routine LoginUtil::IeGetAppleOnlyData(std::string token, std::function<void(bool, LastSaveInfo)> callback) {
  auto login = ServerAnswer<LoginResult>::Make();
  // The false keeps this lookup from creating an account; an unknown Apple user ends in the
  // AccountNotFound branch below.
  PlayFabClientAPI::LoginWithApple({token, false, std::nullopt}, login->OnSuccess(), login->OnError());
  auto waitLogin = login->Wait();
  co_await waitLogin;
  bool hasAccount = false;
  LastSaveInfo last;
  if (login->ok()) {
    engine::Log::Info("✅ Apple 계정 존재 (PlayFab 로그인 성공)");
    hasAccount = true;
    auto data = ServerAnswer<GetUserDataResult>::Make();
    PlayFabClientAPI::GetUserData({}, data->OnSuccess(), data->OnError());
    auto waitData = data->Wait();
    co_await waitData;
    std::string error;
    // Trouble with the user data is only logged: the account still counts as existing, with an
    // empty summary.
    if (!data->ok()) engine::Log::Error("❌ UserData 가져오기 실패: " + data->error.GenerateErrorReport());
    else if (ReadLastSave(*data->result, last, error)) engine::Log::Info("서버에서 LastSaveInfo 데이터 불러오기 성공");
    else if (!error.empty()) engine::Log::Error("JSON 파싱 오류: " + error);
    // The login served only this lookup, so its credentials are dropped. This must come after the
    // download, which runs on them.
    PlayFabClientAPI::ForgetAllCredentials();
  } else if (login->error.Error == PlayFabErrorCode::AccountNotFound) {
    engine::Log::Info("❌ Apple 계정 없음");
  } else {
    engine::Log::Error("애플 로그인 중 오류: " + login->error.GenerateErrorReport());
  }
  // hasAccount is also false after any other login error; only the log tells the two apart.
  callback(hasAccount, last);
}

engine::Routine LoginUtil::IeCheckGPGSAccountDataOnly(
    std::function<void(bool, LastSaveInfo, std::string, std::string)> callback) {
  struct Key {
    bool done = false, ok = false;
    std::string code, player;
  };
  auto key = std::make_shared<Key>();
  // IeGetGoogleKey calls back before it ends, so `key` is filled once the co_await below returns.
  auto keyStep = IeGetGoogleKey([key](bool ok, std::string code, std::string player) {
    *key = {true, ok, std::move(code), std::move(player)};
  });
  co_await keyStep;
  if (!key->ok || key->code.empty()) {
    callback(false, {}, "", "");
    co_return;
  }
  auto login = ServerAnswer<LoginResult>::Make();
  PlayFabClientAPI::LoginWithGooglePlayGamesServices({key->code, false, titleId, GetPlayerCombinedInfoRequestParams{true}},
                                                     login->OnSuccess(), login->OnError());
  auto waitLogin = login->Wait();
  co_await waitLogin;
  LastSaveInfo last;
  if (!login->ok()) {
    engine::Log::Info("GPGS 계정이 PlayFab에 존재하지 않음");
    // The code and player id are handed over even though the login failed, unlike the exit above,
    // where there was no key to give.
    callback(false, last, key->code, key->player);
    co_return;
  }
  auto data = ServerAnswer<GetUserDataResult>::Make();
  PlayFabClientAPI::GetUserData({}, data->OnSuccess(), data->OnError());
  auto waitData = data->Wait();
  co_await waitData;
  std::string error;
  // Only a filled `error` means broken JSON. An account without a summary takes the last branch
  // and is reported as found, with empty fields.
  if (!data->ok()) engine::Log::Error("유저 데이터 로드 실패: " + data->error.GenerateErrorReport());
  else if (!ReadLastSave(*data->result, last, error) && !error.empty()) engine::Log::Error("JSON 파싱 실패: " + error);
  else engine::Log::Info("GPGS 계정 데이터 확인 완료");
  callback(true, last, key->code, key->player);
}

engine::Routine LoginUtil::LoginToPlayStartAppleToken(std::string token,
                                                      std::function<void(std::optional<LoginResult>, bool)> callback) {
  engine::Log::Info("계정생성 시작");
  auto login = ServerAnswer<LoginResult>::Make();
  // Here the flag is true: a token without an account gets a new one.
  PlayFabClientAPI::LoginWithApple({token, true, GetPlayerCombinedInfoRequestParams{true}}, login->OnSuccess(),
                                   login->OnError());
  auto wait = login->Wait();
  co_await wait;
  if (login->ok()) {
    KeepSession(*login->result, true);
    const auto& payload = login->result->InfoResultPayload;
    engine::Log::Info("현재 로그인 정보:" +
                      (payload && payload->AccountInfo ? payload->AccountInfo->TitleInfo.DisplayName : std::string()));
  } else {
    engine::Log::Error("PlayFab 로그인 실패: " + login->error.GenerateErrorReport());
  }
  engine::Log::Info("모두완료.");
  // The pause comes before the callback on failure as well as success.
  co_await engine::WaitForSeconds(1.0f);
  callback(login->result, login->ok());
}

engine::Routine LoginUtil::LoginWithExistingAppleAccount(std::string token,
                                                         std::function<void(std::optional<LoginResult>, bool)> callback) {
  engine::Log::Info("🔐 기존 Apple 계정으로 로그인 시도");
  auto login = ServerAnswer<LoginResult>::Make();
  PlayFabClientAPI::LoginWithApple({token, false, GetPlayerCombinedInfoRequestParams{true}}, login->OnSuccess(),
                                   login->OnError());
  auto wait = login->Wait();
  co_await wait;
  if (!login->ok()) {
    engine::Log::Error("❌ Apple 계정 로그인 실패: " + login->error.GenerateErrorReport());
    callback(std::nullopt, false);
    co_return;
  }
  // The session is stored before the restore starts, so it is kept whatever the restore does.
  KeepSession(*login->result, true);
  if (GameDataSyncManager* sync = GameDataSyncManager::Instance()) sync->Load();
  // Waits for the flag to rise, not to fall. Load raises it before returning, so the callback
  // normally runs while the restore is still under way; code that needs the restored values must
  // wait until the flag is false again.
  co_await engine::WaitUntil(+[] { return GameDataSync::IsGameDataSync; });
  engine::Log::Info("게임 데이터 로드 성공");
  callback(login->result, true);
}

engine::Routine LoginUtil::LoginWithCustomID(std::function<void(bool)> callback) {
  std::string id = ObscuredPrefsManager::Get("anon_id", "");
  // An id is made only when none is read back, since another id would mean another account.
  if (id.empty()) {
    id = HyphenatedGuid();
    engine::PlayerPrefs::SetString("anon_id", id);
  }
  auto login = ServerAnswer<LoginResult>::Make();
  // The true creates the account the first time an id is used.
  PlayFabClientAPI::LoginWithCustomID({id, true, std::nullopt}, login->OnSuccess(), login->OnError());
  auto wait = login->Wait();
  co_await wait;
  if (login->ok()) {
    engine::Log::Info("customID 로그인 성공");
    KeepSession(*login->result, true);
  } else {
    engine::Log::Error("customID 로그인 실패: " + login->error.GenerateErrorReport());
  }
  callback(login->ok());
}
