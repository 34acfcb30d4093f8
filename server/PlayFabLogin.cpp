/*
 * Signs the player in at the title screen, by itself from what the device has stored or through
 * the Google, Apple and guest buttons. The paths meet in CheckDisplayName, which reads the account
 * and either fills displayId and playfabId or opens the nickname panel. IeWaitNickName then waits
 * for the registration and reads the account again, which releases the routines waiting for those
 * two ids. isSuccess is shared by all of them, and paths that fail bring the login choice back.
 */
#include "server/PlayFabLogin.h"

// Sections: creation, automatic flow, Google and Apple buttons, guest, display name and nickname.

#include <memory>

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Application.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayGamesPlatform.h"
#include "server/GameDataSync.h"
#include "server/LoginUtil.h"
#include "server/NicknameManager.h"
#include "server/ServerAnswer.h"

using namespace PlayFab;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// ---- creation

void PlayFabLogin::Awake() {
  Singleton<PlayFabLogin>::Awake();
  engine::GameObject::DontDestroyOnLoad(gameObject());
  buildVer = engine::Application::version();
  StartCoroutine(IeGoogleLoginFlow(), "IeGoogleLoginFlow");
}

void PlayFabLogin::Start() { PlayGamesPlatform::Activate(); }

// LoginScreen is reached by casting across from the component that implements it. The handle
// caches the component, and the search runs again once that is gone. The result can be null, so
// callers test it.
LoginScreen* PlayFabLogin::Screen() {
  if (!screen.get())
    if (LoginScreen* found = engine::FindObjectOfType<LoginScreen>()) screen = dynamic_cast<engine::Component*>(found);
  return dynamic_cast<LoginScreen*>(screen.get());
}

void PlayFabLogin::DebugAndText(const std::string& text) {
  engine::Log::Info(text);
  if (LoginScreen* title = Screen()) title->AppendDebug("\n" + text);
}

void PlayFabLogin::ShowLoginChoice(bool on) {
  if (LoginScreen* title = Screen())
    if (engine::GameObject* choice = title->LoginChoice()) choice->SetActive(on);
}

void PlayFabLogin::ShowNicknamePanel(bool on) {
  if (!nicknameManager.get()) nicknameManager = engine::FindObjectOfType<NicknameManager>(true);
  if (NicknameManager* panel = nicknameManager.get()) panel->gameObject()->SetActive(on);
}

// The id is made once and then reused, since it is the guest's only key to the account. Its
// presence also tells NonMemberLogin and the automatic flow that this device has a guest.
std::string PlayFabLogin::GetOrCreateAnonID() {
  if (!ObscuredPrefsManager::HasKey(kAnonIdKey)) {
    // Not the game's seeded random: two devices on the same seed must never share a custom id.
    ObscuredPrefsManager::Set(kAnonIdKey, engine::RandomHex(16));
    engine::Log::Info("A new anonymous id was generated.");
  }
  return ObscuredPrefsManager::Get(kAnonIdKey, "");
}

// ---- automatic flow

engine::Routine PlayFabLogin::IeGoogleLoginFlow() {
  co_await engine::WaitForNextFrame{};
  // Until titleStartup is set and returns a screen whose content is ready, the flow stays here, so
  // nothing below writes to a half-built title.
  co_await engine::WaitUntil(+[] {
    const LoginScreen* title = titleStartup ? titleStartup() : nullptr;
    return title && title->ContentReady();
  });
  if (LoginScreen* title = Screen()) title->SetDebug("");
  DebugAndText("Data DownLoad Init..");
  const bool hasLogin = engine::PlayerPrefs::HasKey(LoginUtil::kLoginKey);
  const std::string userId = ObscuredPrefsManager::Get(LoginUtil::kUserIdKey, "");
  const std::string token = engine::PlayerPrefs::GetString(LoginUtil::kTokenKey);
  _sessionTicket = engine::PlayerPrefs::GetString(kPlayFabSessionKey);
  const std::string anonId = ObscuredPrefsManager::HasKey(kAnonIdKey) ? ObscuredPrefsManager::Get(kAnonIdKey, "") : "";
  // These lines show only whether each value exists, never the value itself.
  DebugAndText(engine::Format("UserId: {0}", TrueFalse(!userId.empty())));
  DebugAndText(engine::Format("Token: {0}", TrueFalse(!token.empty())));
  DebugAndText(engine::Format("Session : {0}", TrueFalse(!_sessionTicket.empty())));
  DebugAndText(engine::Format("customId : {0}", TrueFalse(!anonId.empty())));

  // Neither a login mark nor a user id counts as a first run: the terms are shown, and the login
  // choice follows once they are closed.
  if (!hasLogin && userId.empty()) {
    engine::Log::Info("첫 실행, 이용약관 및 로그인 선택창");
    LoginScreen* title = Screen();
    engine::Ref<engine::GameObject> terms = title ? title->Terms() : engine::Ref<engine::GameObject>();
    if (engine::GameObject* panel = terms.get()) panel->SetActive(true);
    co_await engine::WaitForNextFrame{};
    // A destroyed panel counts as closed, otherwise the wait would never end. The handle is
    // captured by value and follows the object's life.
    auto closed = engine::WaitUntil([terms] {
      const engine::GameObject* panel = terms.get();
      return !panel || !panel->activeSelf();
    });
    co_await closed;
    ShowLoginChoice(true);
    co_return;
  }

  // IeWaitNickName reads a true isSuccess as "the name is known", so the flow starts from false.
  isSuccess = false;
  // The silent Google login is tried only with both a stored user id and a stored session. If it
  // fails, control falls through to the guest below.
  if (!userId.empty() && !_sessionTicket.empty()) {
    auto saved = std::make_shared<std::optional<bool>>();
    auto savedLogin = IeLoginWithGoogleAuthCode(_serverAuthCode, [saved](bool ok, std::string) { *saved = ok; });
    co_await savedLogin;
    if (saved->value_or(false)) {
      CheckDisplayName();
      DebugAndText("Creating nickname...");
      // For an account without a name this wait spans the whole nickname panel: IeCheckDisplayName
      // opens it, IeWaitNickName sees the registration and starts a second check, and that one
      // fills both ids.
      auto named = engine::WaitUntil([this] { return !displayId.empty() && !playfabId.empty(); });
      co_await named;
      engine::Log::Info("닉네임:" + displayId + " / PFID:" + playfabId);
      co_return;
    }
  }
  if (anonId.empty()) {
    DebugAndText("");
    ShowLoginChoice(true);
    co_return;
  }
  // No account is created here: a stored id the server does not know must end in the login choice,
  // not in a new empty account.
  auto guest = IeGuestLogin(anonId, /*createAccount=*/false);
  co_await guest;
}

// Logs in to an existing Google account. An empty code is first fetched through IeGetGoogleKey,
// which also supplies the user id; with a code passed in, the callback gets an empty user id. Each
// path calls back once.
engine::Routine PlayFabLogin::IeLoginWithGoogleAuthCode(std::string code, std::function<void(bool, std::string)> callback) {
  std::string userId;
  if (code.empty()) {
    DebugAndText("serverAuthCode Process");
    auto key = std::make_shared<std::tuple<bool, std::string, std::string>>();
    auto keyStep = LoginUtil::IeGetGoogleKey([key](bool ok, std::string c, std::string id) { *key = {ok, c, id}; });
    co_await keyStep;
    code = std::get<1>(*key);
    userId = std::get<2>(*key);
    DebugAndText(engine::Format("serverAuthCode Exists: {0} / userId Exists: {1}", TrueFalse(!code.empty()),
                                TrueFalse(!userId.empty())));
    if (!std::get<0>(*key) || code.empty()) {
      DebugAndText("<color=red>GPGS auth code failed.</color>");
      callback(false, "");
      co_return;
    }
  }
  auto login = ServerAnswer<LoginResult>::Make();
  PlayFabClientAPI::LoginWithGooglePlayGamesServices(
      {code, false, LoginUtil::titleId, GetPlayerCombinedInfoRequestParams{true}}, login->OnSuccess(), login->OnError());
  auto wait = login->Wait();
  co_await wait;
  if (login->ok()) {
    DebugAndText("Server existing Google login success");
    LoginUtil::KeepSession(*login->result, true);
    playfabId = login->result->PlayFabId;
    const auto& payload = login->result->InfoResultPayload;
    // The payload and its account part are both optional. Without them displayId becomes empty,
    // and the caller's CheckDisplayName has to fill it.
    displayId = payload && payload->AccountInfo ? payload->AccountInfo->TitleInfo.DisplayName : "";
    loginPlatformType = LoginPlatformType::Google;
  } else {
    DebugAndText("<color=red>login failed</color>: " + login->error.GenerateErrorReport());
  }
  callback(login->ok(), userId);
}

// ---- Google and Apple buttons

void PlayFabLogin::OnGoogleLoginClick() { StartCoroutine(IeGoogleLogin(), "IeGoogleLogin"); }
void PlayFabLogin::FirstAppleLogin() { StartCoroutine(IeAppleLogin(), "IeAppleLogin"); }

// The Google button's path: interactive sign-in, auth code, login that may create the account,
// then for an existing account the restore of its last save. Each failure goes through the fail
// lambda, which shows the choice again so the player can retry.
engine::Routine PlayFabLogin::IeGoogleLogin() {
  ShowLoginChoice(false);
  if (LoginScreen* title = Screen()) title->AppendDebug("\nGoogle Login");
  // The optional separates "no answer yet" from a failed sign-in. The callback shares ownership,
  // so a late answer still has a place to write; the wait below may use a plain pointer because
  // this routine holds the object too.
  auto status = std::make_shared<std::optional<SignInStatus>>();
  PlayGamesPlatform::Instance().ManuallyAuthenticate([status](SignInStatus s) { *status = s; });
  auto signedIn = engine::WaitUntil([s = status.get()] { return s->has_value(); });
  co_await signedIn;
  engine::Log::Info(std::string("재로그인 시도 결과: ") + SignInStatusName(**status));
  auto fail = [this](const std::string& line) {
    if (!line.empty()) DebugAndText(line);
    ShowLoginChoice(true);
    isSuccess = false;
  };
  if (**status != SignInStatus::Success) {
    engine::Log::Warning("GPGS 로그인 실패");
    fail("");
    co_return;
  }
  engine::Log::Info("✅ GPGS 로그인 성공");
  auto key = std::make_shared<std::tuple<bool, std::string, std::string>>();
  auto keyStep = LoginUtil::IeGetGoogleKey([key](bool ok, std::string c, std::string id) { *key = {ok, c, id}; });
  co_await keyStep;
  // Kept in the member because KeepGoogleUser stores it later, after the login has succeeded.
  _cachedUserId = std::get<2>(*key);
  DebugAndText(engine::Format("Google Login... {0}", TrueFalse(std::get<0>(*key))));
  if (!std::get<0>(*key)) {
    fail("<color=red>\nGoogle Login Error</color>");
    co_return;
  }
  auto login = ServerAnswer<LoginResult>::Make();
  PlayFabClientAPI::LoginWithGooglePlayGamesServices(
      {std::get<1>(*key), true, LoginUtil::titleId, GetPlayerCombinedInfoRequestParams{true}}, login->OnSuccess(),
      login->OnError());
  auto wait = login->Wait();
  co_await wait;
  if (!login->ok()) {
    fail(login->error.Error == PlayFabErrorCode::AccountNotFound ? "<color=red>No Google account.</color>"
                                                                 : "Google login error : " + login->error.GenerateErrorReport());
    co_return;
  }
  // Despite its name, the member receives the public session id here, not the ticket.
  _sessionTicket = login->result->SessionId;
  LoginUtil::KeepSession(*login->result, false);
  DebugAndText("Google auth complete. Creating account.");
  // A new account has no save to look for, so it skips the user data and goes straight to the name
  // check.
  if (login->result->NewlyCreated) {
    loginPlatformType = LoginPlatformType::Google;
    KeepGoogleUser();  // as for an existing account: the next start is this account's, not an older save's
    CheckDisplayName();
    DebugAndText("Creating nickname...");
    co_return;
  }
  DebugAndText("Existing account logged in.");
  loginPlatformType = LoginPlatformType::Google;
  bool load = false;
  auto data = ServerAnswer<GetUserDataResult>::Make();
  PlayFabClientAPI::GetUserData({}, data->OnSuccess(), data->OnError());
  auto waitData = data->Wait();
  co_await waitData;
  if (!data->ok()) {
    engine::Log::Error("UserData 가져오기 실패: " + data->error.GenerateErrorReport());
  } else {
    LastSaveInfo last;
    std::string error;
    // Three outcomes: a save was found and is loaded; text that does not parse is logged; an empty
    // error means there is no save. In the last two cases the login goes on without a restore.
    if (LoginUtil::ReadLastSave(*data->result, last, error)) load = true;
    else if (!error.empty()) engine::Log::Error("<color=red>JSON 파싱 오류: " + error + "</color>");
    else DebugAndText("Creating nickname...");
  }
  if (load) {
    DebugAndText("Data Load.");
    // The restore runs elsewhere and reports through IsGameDataSync. The name check and isSuccess
    // come after that wait, so success is not announced over half-loaded data.
    if (restoreSave) restoreSave();
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitUntil(+[] { return GameDataSync::IsGameDataSync; });
    DebugAndText("<color=green>Data load complete.</color>");
    co_await engine::WaitForSeconds(1.0f);
  }
  CheckDisplayName();
  // Written after the restore, so the stored id and login mark are this login's, whatever the
  // restore has put on the device.
  KeepGoogleUser();
  DebugAndText("\nChecking Id..");
  isSuccess = true;
}

// Writes the user id and the login mark together or not at all. The automatic flow reads both to
// decide whether this is a first run.
void PlayFabLogin::KeepGoogleUser() {
  if (_cachedUserId.empty()) {
    DebugAndText("<color=red>Skipped saving due to missing Google information.</color>");
    return;
  }
  ObscuredPrefsManager::Set(LoginUtil::kUserIdKey, _cachedUserId);
  engine::PlayerPrefs::SetString(LoginUtil::kLoginKey, "true");
}

// The Apple button's path: get the token, probe for an account, then log in with the routine that
// fits the probe's answer. The token and user id are stored only after that login has worked.
engine::Routine PlayFabLogin::IeAppleLogin() {
  ShowLoginChoice(false);
  auto key = std::make_shared<std::tuple<bool, std::string, std::string>>();
  auto keyStep = LoginUtil::IeGetAppleKey([key](bool ok, std::string t, std::string id) { *key = {ok, t, id}; });
  co_await keyStep;
  _cachedToken = std::get<1>(*key);
  _cachedUserId = std::get<2>(*key);
  DebugAndText(engine::Format("Apple Login... {0}", TrueFalse(std::get<0>(*key))));
  auto fail = [this](const std::string& line) {
    DebugAndText(line);
    ShowLoginChoice(true);
    isSuccess = false;
  };
  if (!std::get<0>(*key)) {
    fail("<color=red>\nApple Login Error</color>");
    co_return;
  }
  // The probe leaves the client logged out, so its answer only selects the next call; a real login
  // must still follow.
  auto probe = std::make_shared<std::pair<bool, LastSaveInfo>>();
  auto probeStep = LoginUtil::IeGetAppleOnlyData(_cachedToken, [probe](bool has, LastSaveInfo last) { *probe = {has, last}; });
  co_await probeStep;
  const bool hasAccount = probe->first;
  if (LoginScreen* title = Screen())
    title->AppendDebug(hasAccount ? "/n" + probe->second.Name + " / " + probe->second.Lv + " / " + probe->second.Time
                                    : "<color=red>/n Apple account is not linked.</color>");
  co_await engine::WaitForNextFrame{};
  DebugAndText("\nChecking Id..");
  auto result = std::make_shared<std::pair<std::optional<LoginResult>, bool>>();
  auto store = [result](std::optional<LoginResult> r, bool ok) { *result = {std::move(r), ok}; };
  auto loginStep = hasAccount ? LoginUtil::LoginWithExistingAppleAccount(_cachedToken, store)
                              : LoginUtil::LoginToPlayStartAppleToken(_cachedToken, store);
  co_await loginStep;
  // The flag and the result are both required, because the code below reads the result without
  // testing it again.
  if (!result->second || !result->first) {
    fail("<color=red>Apple login failed.</color>");
    co_return;
  }
  loginPlatformType = LoginPlatformType::Apple;
  _sessionTicket = result->first->SessionId;
  // An existing account brings its ids in the login result. For a new one CheckDisplayName starts
  // now, finds no name and opens the nickname panel.
  if (hasAccount) {
    playfabId = result->first->PlayFabId;
    const auto& payload = result->first->InfoResultPayload;
    displayId = payload && payload->AccountInfo ? payload->AccountInfo->TitleInfo.DisplayName : "";
  } else {
    CheckDisplayName();
    DebugAndText("Checking Id..");
  }
  // All three values must be present, so the device never gets a user id without the token and
  // session that belong to it.
  if (!_cachedUserId.empty() && !_cachedToken.empty() && !_sessionTicket.empty()) {
    ObscuredPrefsManager::Set(LoginUtil::kUserIdKey, _cachedUserId);
    engine::PlayerPrefs::SetString(LoginUtil::kTokenKey, _cachedToken);
    LoginUtil::KeepSession(*result->first, true);
  } else {
    engine::Log::Warning("\n<color=red>Skipped saving due to missing Apple information.</color>");
  }
  if (hasAccount) CheckDisplayName();
  DebugAndText("\nNickname creation started.");
  // A named account passes quickly; a new one waits here until the nickname is registered and the
  // second account check has filled displayId and playfabId.
  auto named = engine::WaitUntil([this] { return !displayId.empty() && !playfabId.empty(); });
  co_await named;
  isSuccess = true;
}

// ---- guest

void PlayFabLogin::NonMemberLogin() {
  // The wipe comes before LoginWithCustomId makes the new guest id, so it cannot take that id with
  // it.
  ShowLoginChoice(false);
  // A saved guest keeps its account and the device's progress; only a device without one starts afresh.
  if (!ObscuredPrefsManager::HasKey(kAnonIdKey)) engine::PlayerPrefs::DeleteAll();
  StartCoroutine(LoginWithCustomId(), "LoginWithCustomId");
}

// Not a coroutine itself: the id is read or created at the moment of the call, and the returned
// routine is IeGuestLogin's.
engine::Routine PlayFabLogin::LoginWithCustomId() { return IeGuestLogin(GetOrCreateAnonID(), /*createAccount=*/true); }

// The saved guest's login (no account made) and the guest button's (made when missing) differ only there.
engine::Routine PlayFabLogin::IeGuestLogin(std::string customId, bool createAccount) {
  auto login = ServerAnswer<LoginResult>::Make();
  PlayFabClientAPI::LoginWithCustomID({customId, createAccount, std::nullopt}, login->OnSuccess(), login->OnError());
  auto wait = login->Wait();
  co_await wait;
  if (!login->ok()) {
    OnLoginFailure(login->error);
    ShowLoginChoice(true);
    co_return;
  }
  LoginUtil::KeepSession(*login->result, false);
  playfabId = login->result->PlayFabId;
  // Starts the name check, while the nickname waiter starts just below. If the account has a name,
  // the check sets isSuccess and the waiter ends without touching the panel.
  OnLoginSuccess(*login->result);
  loginPlatformType = LoginPlatformType::None;
  StartCoroutine(IeWaitNickName(), "IeWaitNickName");
  if (!createAccount) DebugAndText("Custom ID login succeeded.");
}

void PlayFabLogin::OnLoginSuccess(const LoginResult& result) {
  playfabId = result.PlayFabId;
  DebugAndText(result.NewlyCreated ? "New account created" : "Logged in with an existing account..");
  CheckDisplayName();
}

void PlayFabLogin::OnLoginFailure(const PlayFabError& error) {
  engine::Log::Error("로그인 실패: " + error.GenerateErrorReport());
  // Only connection errors count as failed server tries; a refusal by a server that answered does
  // not.
  if (error.Error == PlayFabErrorCode::ConnectionError) ++failedServerTries;
  isSuccess = false;
}

// ---- display name and nickname

void PlayFabLogin::CheckDisplayName() { StartCoroutine(IeCheckDisplayName(), "IeCheckDisplayName"); }

// Reads the account up to kAccountInfoTries times, a second apart, so three tries would mean two
// pauses. It ends in one of three ways: the name is known, the nickname panel is open, or the
// login choice is back.
engine::Routine PlayFabLogin::IeCheckDisplayName() {
  for (int attempt = 1;; ++attempt) {
    auto answer = ServerAnswer<GetAccountInfoResult>::Make();
    PlayFabClientAPI::GetAccountInfo({}, answer->OnSuccess(), answer->OnError());
    auto wait = answer->Wait();
    co_await wait;
    if (answer->ok()) {
      const std::string& name = answer->result->AccountInfo.TitleInfo.DisplayName;
      if (name.empty()) {
        DebugAndText("Nickname is not set. Please create a nickname.");
        ShowNicknamePanel(true);
        ShowLoginChoice(false);
        // A guest login may already have a waiter running. It is stopped first, so that one
        // registration is not handled twice.
        StopCoroutine("IeWaitNickName");
        StartCoroutine(IeWaitNickName(), "IeWaitNickName");
        co_return;
      }
      DebugAndText("Nickname is already set. : " + name);
      displayId = name;
      playfabId = answer->result->AccountInfo.PlayFabId;
      // Set after both ids, so whoever sees isSuccess from here can read them.
      isSuccess = true;
      co_return;
    }
    DebugAndText("<color=red>Failed to retrieve account information.</color>");
    engine::Log::Error("Failed to retrieve account information.: " + answer->error.GenerateErrorReport());
    // Counted once, after the last try and only if that one failed to connect, not once per
    // attempt.
    if (attempt >= kAccountInfoTries) {
      if (answer->error.Error == PlayFabErrorCode::ConnectionError) ++failedServerTries;
      break;
    }
    co_await engine::WaitForSeconds(1.0f);
  }
  // No endless wait for a name that cannot be read: the player chooses again.
  isSuccess = false;
  ShowLoginChoice(true);
}

engine::Routine PlayFabLogin::IeWaitNickName() {
  // Two events end this wait: the account check found a name, or the player registered one. The
  // panel handle is read afresh each time because the panel may be found only later.
  auto registered = engine::WaitUntil([this] {
    const NicknameManager* panel = nicknameManager.get();
    return isSuccess || (panel && panel->IsNicknameRegistered());
  });
  co_await registered;
  if (isSuccess) co_return;  // the account already had its name
  DebugAndText("Nickname complete!");
  ShowNicknamePanel(false);
  // Registration does not fill displayId or playfabId. This second check reads them from the
  // server, which also confirms the name.
  CheckDisplayName();
  auto named = engine::WaitUntil([this] { return !displayId.empty(); });
  co_await named;
}
