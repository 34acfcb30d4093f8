/*
 * Builds and drives two pooled popups: one links this device's account to a Google or Apple
 * identity, logs out or deletes the account, and the other asks which of two saves to keep. A link
 * flow first signs in as the identity's account to read its save, returns to the guest account,
 * and then links directly or opens the choice. The answer comes back through a callback that
 * switches accounts or links, and a switch or link that gets that far ends by quitting the game.
 * isLoginInProgress keeps link flows and logout from overlapping, while decided_ records that a
 * choice was made and the blackout is up. Work that must finish even if the popup closes runs on
 * the shared CoroutineRunner instead of on the popup.
 */
#include "server/Popup_Account.h"

#include <memory>
#include <optional>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/UiPooling.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "platform/AppleAuthManager.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayGamesPlatform.h"
#include "server/GameDataSync.h"
#include "server/GameDataSyncManager.h"
#include "server/PlayFabLinkUtil.h"
#include "server/PlayFabUtil.h"
#include "server/ServerAnswer.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

using namespace PlayFab;
using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

// Sections: helpers, layout, the popup, the Google flow, the Apple flow, logout and deletion, the choice

// ---- helpers

namespace {
// Holds the custom id of this device's guest account. The Apple probe needs it to sign back in, so
// losing it would strand that flow on the Apple account.
constexpr const char* kAnonIdKey = "anon_id";

void Notice(const std::string& text) { AlarmPopup::Show(text, AlarmPopupType::Temporary, Popup_Account::kNoticeSeconds); }
bool English() { return LocalizationManager::Language() == LanguageType::En; }

// A save summary's time as a date: the form the game writes, or a round-trip stamp.
std::optional<engine::DateTime> SaveTime(const std::string& text) {
  // Patterns are tried in order and the first that parses wins. Text that fits none gives nullopt,
  // and callers then show the raw text or a "no time" line.
  for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "o", "yyyyMMdd HH:mm:ss"})
    if (auto t = engine::ParseDateTime(text, pattern)) return t;
  return std::nullopt;
}

// One sign-in status from the stand-in.
engine::Task<SignInStatus> SignIn(bool manual) {
  // The result is shared with the callback, so an answer that arrives after this coroutine is gone
  // still writes to live memory. The optional stays empty until then, which tells "no answer yet"
  // apart from a failed status.
  auto status = std::make_shared<std::optional<SignInStatus>>();
  auto done = [status](SignInStatus s) { *status = s; };
  if (manual) PlayGamesPlatform::Instance().ManuallyAuthenticate(done);
  else PlayGamesPlatform::Instance().Authenticate(done);
  // The raw pointer is enough here because status lives in this coroutine's frame for as long as
  // the wait runs.
  co_await engine::WaitUntil([s = status.get()] { return s->has_value(); });
  co_return **status;
}

// ---- layout

constexpr Color kBack{0.1f, 0.11f, 0.17f, 1};
constexpr Color kRow{0.2f, 0.26f, 0.4f, 1};
constexpr Color kDanger{0.62f, 0.18f, 0.18f, 1};

// A button row with a bilingual caption.
engine::Button* RowButton(RectTransform* parent, const char* name, const char* ko, const char* en, engine::Vector2 size,
                          engine::Vector2 position, Color color) {
  // Position is measured from the parent's top centre to the row's top centre, so y is negative
  // going down. A row at -260 with height 96 ends at -356, and the next one must start below that.
  RectTransform* row = UiBuilder::Place(name, parent, AnchorPreset::TopCenter, PivotPreset::TopCenter, size, position);
  UiBuilder::Panel(row, color);
  auto* button = row->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Caption(row, ko, en, 38);
  return button;
}

// A yes/no panel over its popup, hidden until asked.
engine::GameObject* ReconfirmPanel(RectTransform* parent, const char* ko, const char* en, const char* yesKo,
                                   const char* yesEn, engine::Button** yes, engine::Button** no) {
  // Stretched with zero size and offset, the panel covers its whole parent. The two buttons sit at
  // x -180 and 180 with width 320, so they span -340 to -20 and 20 to 340, leaving 40 between
  // them.
  RectTransform* panel = UiBuilder::Place("Reconfirm", parent, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(panel, Color{0.04f, 0.04f, 0.07f, 0.96f});
  RectTransform* text = UiBuilder::Place("Text", panel, AnchorPreset::TopCenter, PivotPreset::TopCenter, {760, 300}, {0, -120});
  UiBuilder::Caption(text, ko, en, 38);
  *yes = RowButton(panel, "Btn_Yes", yesKo, yesEn, {320, 96}, {-180, -480}, kDanger);
  *no = RowButton(panel, "Btn_No", "취소", "Cancel", {320, 96}, {180, -480}, kRow);
  // Starts hidden, and the OnEnable of either popup hides it again, because a pooled popup can be
  // put away with the question still open.
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}
}  // namespace

// Creates the whole popup in code and stores each button and badge in the component's fields.
// Awake and the link check rely on those fields, so a new control has to be created and assigned
// here.
void Popup_Account::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({880, 820});
  UiBuilder::Panel(&rect, kBack);
  go.SetActive(false);  // every field is set before the popup first wakes
  auto* popup = go.AddComponent<Popup_Account>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "계정", "Account", 48)->SetBold(true);

  // The Google row: the mark, the caption, and "linked" once the identity is on this account.
  popup->btnLoginGoogle = RowButton(&rect, "Btn_LoginGoogle", "Google 계정 연동", "Link Google account", {760, 110},
                                    {0, -120}, Color{0.96f, 0.96f, 0.97f, 1});
  RectTransform* google = static_cast<RectTransform*>(&popup->btnLoginGoogle->gameObject()->transform());
  // The row is nearly white, so its caption needs dark text. This runs before the mark and the
  // badge are added, so their labels keep their own colours.
  for (engine::Transform* child : google->children())
    if (auto* caption = child->gameObject()->GetComponent<engine::Text>()) caption->SetColor(Color{0.15f, 0.15f, 0.18f, 1});
  RectTransform* mark = UiBuilder::Place("GoogleMark", google, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {84, 84}, {16, 0});
  // The mark ignores pointer hits, so a tap on it counts for the row button beneath it. The linked
  // badges do the same.
  UiBuilder::Panel(mark, Color{0.26f, 0.52f, 0.96f, 1})->SetRaycastTarget(false);
  UiBuilder::Label(mark, "G", 56)->SetBold(true);
  RectTransform* googleLinked = UiBuilder::Place("Linked", google, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {150, 60}, {-16, 0});
  UiBuilder::Panel(googleLinked, Color{0.2f, 0.6f, 0.3f, 1})->SetRaycastTarget(false);
  UiBuilder::Caption(googleLinked, "연동됨", "Linked", 30);
  googleLinked->gameObject()->SetActive(false);
  popup->googleLinedGo = googleLinked->gameObject();

  // Uses the same position as the Google row. That works because just one of the two is switched
  // on below.
  popup->btnLoginApple = RowButton(&rect, "Btn_LoginApple", "Apple 계정 연동", "Link Apple account", {760, 110}, {0, -120},
                                   Color{0.05f, 0.05f, 0.06f, 1});
  RectTransform* apple = static_cast<RectTransform*>(&popup->btnLoginApple->gameObject()->transform());
  RectTransform* appleLinked = UiBuilder::Place("Linked", apple, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {150, 60}, {-16, 0});
  UiBuilder::Panel(appleLinked, Color{0.2f, 0.6f, 0.3f, 1})->SetRaycastTarget(false);
  UiBuilder::Caption(appleLinked, "연동됨", "Linked", 30);
  appleLinked->gameObject()->SetActive(false);
  popup->appleLinedGo = appleLinked->gameObject();
  // One identity row: the one this device links.
  popup->btnLoginApple->gameObject()->SetActive(CurrentIdentity() == Identity::Apple);
  // The two conditions are opposites, so exactly one identity row shows. The choice is made once,
  // when the popup is built.
  popup->btnLoginGoogle->gameObject()->SetActive(CurrentIdentity() == Identity::Google);

  // The identity row ends at -230 (-120 minus 110), so this one starts 30 lower. Logout ends at
  // -356, deletion runs from -380 to -476, and the hint starts at -500.
  popup->btnLogout = RowButton(&rect, "Btn_Logout", "로그아웃", "Log out", {760, 96}, {0, -260}, kRow);
  popup->btnDeleteAccount = RowButton(&rect, "Btn_DeleteAccount", "계정 삭제", "Delete account", {760, 96}, {0, -380}, kDanger);
  RectTransform* hint = UiBuilder::Place("Hint", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {760, 200}, {0, -500});
  UiBuilder::Caption(hint, "연동하거나 계정을 바꾸면 게임이 다시 시작됩니다.", "Linking or switching accounts restarts the game.", 30);

  engine::Button* yes = nullptr;
  engine::Button* no = nullptr;
  popup->reconfirmDeleteGo = ReconfirmPanel(&rect, "계정을 삭제하면 되돌릴 수 없습니다.\n정말 삭제할까요?",
                                            "A deleted account cannot be brought back.\nDelete it?", "삭제", "Delete", &yes, &no);
  popup->btnReconfirmDelete = yes;
  popup->btnCancelDelete = no;
  UiBuilder::CloseButton(&rect, go, 84);
  ::AddUiPooling(go);  // closes with every popup
}

void Popup_Account::RegisterTemplates() {
  // Registers the builders under their template keys. OpenChoice later asks for the choice popup
  // by the same key, so the two must match.
  PoolSoManager::RegisterUiTemplate(kTemplate, Build);
  PoolSoManager::RegisterUiTemplate(Popup_ChangeAccount::kTemplate, Popup_ChangeAccount::Build);
}

// ---- the popup

Popup_Account::Identity Popup_Account::CurrentIdentity() {
  // Apple needs both the iPhone platform name and sign-in support on the device. Everything else
  // falls back to Google, including an iPhone without that support.
  return PlayFabLoginData::platform == "IPhonePlayer" && AppleAuthManager::IsCurrentPlatformSupported() ? Identity::Apple
                                                                                                          : Identity::Google;
}

void Popup_Account::Awake() {
  // Bindings made here, earlier ones removed first, so a pooled popup never calls twice.
  auto bind = [](engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(std::move(fn));
    }
  };
  bind(btnLogout, [this] { Logout(); });
  bind(btnDeleteAccount, [this] { DeleteAccount(); });
  // Both identity buttons call the same Login, which picks the flow from CurrentIdentity and not
  // from the button pressed.
  bind(btnLoginApple, [this] { Login(); });
  bind(btnLoginGoogle, [this] { Login(); });
  bind(btnReconfirmDelete, [this] { OnClickReconfirmDelete(); });
  bind(btnCancelDelete, [this] { OnClickCancelDelete(); });
}

// Runs at each opening, since a pooled popup comes back with its old state. The linked flags are
// not reset here, so until IeCheckLinked answers they still hold the result of the previous
// opening.
void Popup_Account::OnEnable() {
  GameDataSync::isLinkingInProgress = true;
  linkCheckDone_ = false;
  if (engine::GameObject* panel = reconfirmDeleteGo.get()) panel->SetActive(false);
  StartCoroutine(IeCheckLinked(), "IeCheckLinked");
}

void Popup_Account::OnDisable() {
  GameDataSync::isLinkingInProgress = false;
  // A link flow ends with the popup: its guard and the blackout after a decision go with it.
  if (isLoginInProgress && decided_) BlackoutPanel::Show(false);
  isLoginInProgress = false;
  decided_ = false;
}

// Asks the server whether the current identity is linked, then updates that identity's flag and
// badge and leaves the other's alone. The shared value starts false, so a check that never reports
// counts as not linked. Login and Logout both decide by this flag.
engine::Routine Popup_Account::IeCheckLinked() {
  const bool apple = CurrentIdentity() == Identity::Apple;
  auto linked = std::make_shared<bool>(false);
  auto check = PlayFabLinkUtil::IsLinked(apple ? "apple" : "gpgs", [linked](bool l) { *linked = l; });
  co_await check;
  (apple ? isAppleLinked : isGpgsLinked) = *linked;
  if (engine::GameObject* mark = (apple ? appleLinedGo : googleLinedGo).get()) mark->SetActive(*linked);
  linkCheckDone_ = true;
}

// The guard is taken before anything else, so a second tap does nothing. An identity that is
// already linked releases it at once; otherwise it stays held until EndEarly or OnDisable clears
// it, or the game quits.
void Popup_Account::Login() {
  if (isLoginInProgress) return;
  isLoginInProgress = true;
  if (CurrentIdentity() == Identity::Google) {
    if (isGpgsLinked) {
      engine::Log::Info("이미 gpgs에 로그인 되어있습니다.");
      isLoginInProgress = false;
      return;
    }
    StartCoroutine(IeGoogleLink(), "IeGoogleLink");
    return;
  }
  if (isAppleLinked) {
    engine::Log::Info("이미 apple에 로그인 되어있습니다.");
    isLoginInProgress = false;
    return;
  }
  OnClick_CheckAppleLinked();
}

void Popup_Account::OnClick_CheckAppleLinked() { StartCoroutine(IeAppleLink(), "IeAppleLink"); }

// Common exit for a flow that stops without quitting: it frees the guard so the player can try
// again and lifts the blackout. An empty notice ends the flow silently.
void Popup_Account::EndEarly(const std::string& notice) {
  if (!notice.empty()) Notice(notice);
  isLoginInProgress = false;
  decided_ = false;
  BlackoutPanel::Show(false);
}

// Shared end of switching, linking, logout and deletion. The counter goes up before the quit is
// requested.
void Popup_Account::Quit() {
  ++actionsEnded_;
  engine::Application::Quit();
}

void Popup_Account::OpenChoice(const LastSaveInfo& server, const LastSaveInfo& local, std::function<void(bool)> decided) {
  const CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* canvas = canvases ? canvases->canvas.get() : nullptr;
  // The callback can outlive this popup, so it holds a Ref and checks it before use. The decided
  // function captures a plain this, which is why it must only be reached after that check.
  engine::Ref<Popup_Account> self = this;
  auto onDecision = [self, decided = std::move(decided)](bool takeExisting) {
    Popup_Account* popup = self.get();
    if (!popup || !popup->gameObject()->activeInHierarchy()) return;  // closed meanwhile: its flow has ended
    // Set before the blackout goes up, so that OnDisable knows it has to take it down if the popup
    // closes from here on.
    popup->decided_ = true;
    BlackoutPanel::Show(true);
    decided(takeExisting);
  };
  engine::GameObject* made = ObjectCreator::CreateUiWithAction<Popup_ChangeAccount>(
      Popup_ChangeAccount::kTemplate, canvas, engine::Vector3::zero(), engine::Vector3::one(),
      [&](Popup_ChangeAccount* choice) { choice->Init(server, local, onDecision); });
  // Without a choice popup no decision can ever arrive, so the guard is released here; otherwise
  // the login buttons would stay dead until the popup was reopened.
  if (!made) EndEarly("");
}

// Second half of an account switch, shared by both flows. It waits for the login, stores identity
// and session, loads the account's save and quits. Nothing is stored when the login fails.
// loadingNotice is kept as a bare pointer across the waits, so callers must pass text that
// outlives the coroutine, such as a literal.
engine::Routine Popup_Account::IeSwitched(std::shared_ptr<ServerAnswer<PlayFab::LoginResult>> login,
                                          std::function<void()> keepIdentity, const char* loadingNotice, float seconds) {
  auto wait = login->Wait();
  co_await wait;
  if (!login->ok()) {
    const std::string line = "PlayFab 로그인 실패: " + login->error.GenerateErrorReport();
    engine::Log::Error(line);
    EndEarly(line);
    co_return;
  }
  keepIdentity();
  LoginUtil::KeepSession(*login->result, true);
  if (GameDataSyncManager* sync = GameDataSyncManager::Instance()) sync->Load();
  Notice(loadingNotice);
  // Never in the middle of the restore: the device would start on half a save.
  co_await engine::WaitWhile(+[] { return GameDataSync::IsGameDataSync; });
  Notice("데이터 로드 성공");
  co_await engine::WaitForSeconds(seconds);
  Quit();
}

// ---- the Google flow

namespace {
// Carries the probe's results from the shared runner to the popup's coroutine. Both hold it by
// shared_ptr, as either can end first. The defaults mean "no account" and "not back as guest", so
// a step that never reports reads as a failure.
struct GoogleProbe {
  bool hasAccount = false;
  LastSaveInfo found;
  std::string player;
  bool backAsGuest = false;
};

// The probe signs in as the identity's account. It and the way back to the guest account run on the shared
// runner: a popup closed halfway must not leave the device on the other account, where its next save would land.
engine::Routine IeProbeGoogleAccount(std::shared_ptr<GoogleProbe> probe) {
  auto check = LoginUtil::IeCheckGPGSAccountDataOnly([probe](bool has, LastSaveInfo found, std::string, std::string player) {
    probe->hasAccount = has;
    probe->found = std::move(found);
    probe->player = std::move(player);
  });
  co_await check;
  // Runs whether or not an account was found, because the probe has changed the signed-in account
  // either way.
  auto guest = LoginUtil::LoginWithCustomID([probe](bool ok) { probe->backAsGuest = ok; });
  co_await guest;
}

// Results of the Apple probe. When noGuestId is set, no login was sent and login never gets an
// answer, so noGuestId has to be checked first.
struct AppleProbe {
  std::pair<bool, LastSaveInfo> server;
  bool noGuestId = false;
  std::shared_ptr<ServerAnswer<LoginResult>> login = ServerAnswer<LoginResult>::Make();
};

// As the Google probe: the Apple account's data is read signed in as it, and the way back runs on the shared runner.
engine::Routine IeProbeAppleAccount(std::string token, std::shared_ptr<AppleProbe> probe) {
  auto only = LoginUtil::IeGetAppleOnlyData(token, [probe](bool has, LastSaveInfo info) { probe->server = {has, std::move(info)}; });
  co_await only;
  const std::string id = ObscuredPrefsManager::Get(kAnonIdKey, "");
  // With no stored id there is no guest account to return to. Waiting on login here would never
  // finish, so the probe leaves early and reports it through the flag.
  if (id.empty()) {
    probe->noGuestId = true;
    co_return;
  }
  PlayFabClientAPI::LoginWithCustomID({id, false, std::nullopt}, probe->login->OnSuccess(), probe->login->OnError());
  auto waitLogin = probe->login->Wait();
  co_await waitLogin;
}
}  // namespace

// Runs the Google flow: sign in, probe, then choose or link. The local save comes from the text
// kept on the device, and if that yields no name the choice popup shows "No saved record" for it.
engine::Routine Popup_Account::IeGoogleLink() {
  LastSaveInfo local;
  std::string error;
  LastSaveInfo::Parse(GameDataSyncManager::LastSaveInfoText(), local, error);
  Notice("Google 계정 확인 중...");
  // A device never signed in has no silent sign-in: the player signs in by hand.
  if (SignInStatus silent = co_await SignIn(false); silent != SignInStatus::Success) {
    engine::Log::Info(std::string("Google 자동 로그인 실패: ") + SignInStatusName(silent));
    // Reached only when the silent attempt gave anything but Success. If the manual one fails too,
    // the flow ends before any account has been touched.
    if (co_await SignIn(true) != SignInStatus::Success) {
      EndEarly("Google 인증 실패");
      co_return;
    }
  }
  auto probe = std::make_shared<GoogleProbe>();
  // Waits here while the probe runs elsewhere. If the popup closes now, this coroutine's remaining
  // steps are dropped but the return to the guest account still happens.
  co_await CoroutineRunner::Instance()->RunCoroutineAndWait(IeProbeGoogleAccount(probe));
  cachedUserId = probe->player;
  if (probe->hasAccount) {
    // A time that cannot be parsed is shown as it was stored, so the player still sees something.
    const auto time = SaveTime(probe->found.Time);
    Notice("Google 계정에 연동된 데이터 있음\n닉네임: " + probe->found.Name + "\nLv: " + probe->found.Lv + "\n시간: " +
           (time ? engine::FormatDateTime(*time, "yyyy-MM-dd HH:mm:ss") : probe->found.Time));
  } else {
    Notice("연동된 Google 계정 데이터가 없습니다.");
  }
  // Must come before the choice or the link. Without the guest session, a link would be made on
  // whichever account is signed in at that moment.
  if (!probe->backAsGuest) {
    EndEarly("커스텀ID 로그인 실패");
    co_return;
  }
  Notice("커스텀ID 계정으로 복귀 완료");
  if (probe->hasAccount) {
    Notice("기존계정찾음");
    // This coroutine ends here, and the flow resumes in IeGoogleNewCode once the player decides.
    // The guard stays held in between.
    OpenChoice(probe->found, local, [this](bool takeExisting) { StartCoroutine(IeGoogleNewCode(takeExisting), "IeGoogleNewCode"); });
    co_return;
  }
  Notice("연동된 Google 계정이 없으므로 현재 커스텀 ID에 Google 계정을 연동합니다.");
  auto step = IeGoogleNewCode(false);
  co_await step;
}

// The probe used up its code: the switch or link needs a fresh one.
engine::Routine Popup_Account::IeGoogleNewCode(bool takeExisting) {
  // Stays empty if the key step fails or returns no code, and both cases stop the flow below
  // before anything is switched or linked.
  auto code = std::make_shared<std::string>();
  auto key = LoginUtil::IeGetGoogleKey([this, code](bool ok, std::string c, std::string player) {
    if (!ok) return Notice("Google 인증 실패");
    *code = std::move(c);
    cachedUserId = std::move(player);
  });
  co_await key;
  if (code->empty()) {
    EndEarly("새로운 인증 코드 획득 실패로 로그인 중단");
    co_return;
  }
  engine::Log::Info("새인증서 발급완료");
  auto step = IeGoogleSwitchOrLink(*code, takeExisting);
  co_await step;
}

// Uses the fresh code in one of two ways: true signs in to the identity's existing account and
// loads its save, false attaches the identity to the guest account now signed in.
engine::Routine Popup_Account::IeGoogleSwitchOrLink(std::string code, bool takeExisting) {
  if (takeExisting) {
    auto login = ServerAnswer<LoginResult>::Make();
    PlayFabClientAPI::LoginWithGooglePlayGamesServices({code, false, LoginUtil::titleId, GetPlayerCombinedInfoRequestParams{true}},
                                                       login->OnSuccess(), login->OnError());
    auto keepIdentity = [this] {
      // An empty id is not written, so it cannot overwrite one stored earlier.
      if (!cachedUserId.empty()) ObscuredPrefsManager::Set(LoginUtil::kUserIdKey, cachedUserId);
    };
    auto switched = IeSwitched(login, keepIdentity, "로그인 성공, 데이터 로드 중...", 1.0f);
    co_await switched;
    co_return;
  }
  auto link = ServerAnswer<EmptyResult>::Make();
  PlayFabClientAPI::LinkGooglePlayGamesServicesAccount({code, true}, link->OnSuccess(), link->OnError());
  auto wait = link->Wait();
  co_await wait;
  // The login key and user id are stored only after a successful link. Success and failure both
  // show a notice, wait one second so it can be read, and then quit.
  if (link->ok()) {
    Notice("Google 계정 연동 완료!");
    engine::PlayerPrefs::SetString(LoginUtil::kLoginKey, "true");
    if (!cachedUserId.empty()) ObscuredPrefsManager::Set(LoginUtil::kUserIdKey, cachedUserId);
  } else {
    Notice("Google 계정 연동 실패: " + link->error.GenerateErrorReport());
  }
  co_await engine::WaitForSeconds(1.0f);
  Quit();
}

// ---- the Apple flow

engine::Routine Popup_Account::IeAppleLink() {
  // Runs the Apple flow: get a token, probe, read this account's save, then choose or link. The
  // token and user id are kept in members because IeAppleSwitchOrLink uses them later, after the
  // player's decision. The login guard keeps a second flow from replacing them meanwhile.
  auto gotKey = std::make_shared<bool>(false);
  auto key = LoginUtil::IeGetAppleKey([this, gotKey](bool ok, std::string token, std::string user) {
    *gotKey = ok;
    cachedToken = std::move(token);
    cachedUserId = std::move(user);
  });
  co_await key;
  if (!*gotKey) {
    engine::Log::Warning("애플키 발급실패");
    EndEarly("애플키 발급실패");
    co_return;
  }
  auto probe = std::make_shared<AppleProbe>();
  co_await CoroutineRunner::Instance()->RunCoroutineAndWait(IeProbeAppleAccount(cachedToken, probe));
  const auto& server = probe->server;
  if (server.first) Notice("마지막 저장 정보: " + server.second.Name + " / " + server.second.Lv + " / " + server.second.Time);
  else Notice("Apple 계정이 연결되어 있지 않음");

  // Checked before login is read, since in this case login was never sent and holds no result.
  if (probe->noGuestId) {
    engine::Log::Warning("저장된 커스텀 ID가 없습니다.");
    EndEarly("저장된 커스텀 ID가 없습니다.");
    co_return;
  }
  const auto& login = probe->login;
  if (!login->ok()) {
    EndEarly("커스텀 ID로 다시 로그인 실패: " + login->error.GenerateErrorReport());
    co_return;
  }
  std::optional<LastSaveInfo> local;
  auto data = ServerAnswer<GetUserDataResult>::Make();
  // Reads the save of the account signed in right now. It has to follow the confirmed guest login,
  // or it would return the Apple account's data as the local save.
  PlayFabClientAPI::GetUserData({}, data->OnSuccess(), data->OnError());
  auto waitData = data->Wait();
  co_await waitData;
  if (data->ok()) {
    Notice("다시돌아오기. 성공");
    LastSaveInfo read;
    std::string error;
    // A false result with an empty error shows no notice of its own. It still leaves local unset,
    // so the check below ends the flow.
    if (LoginUtil::ReadLastSave(*data->result, read, error)) {
      Notice("현재 계정 정보 불러오기 성공");
      local = read;
    } else if (!error.empty()) {
      Notice("JSON 파싱 오류: " + error);
    }
  } else {
    Notice("UserData 가져오기 실패: " + data->error.GenerateErrorReport());
  }
  // Unlike the Google flow, this one requires a readable save on the current account and asks the
  // player to save first.
  if (!local) {
    EndEarly("현재 계정을 먼저 세이브 한후 진행하세요.");
    co_return;
  }
  if (server.first) {
    Notice("기존계정찾음");
    OpenChoice(server.second, *local,
               [this](bool takeExisting) { StartCoroutine(IeAppleSwitchOrLink(takeExisting), "IeAppleSwitchOrLink"); });
    co_return;
  }
  // No account behind the identity: it joins this one, as the Google flow does.
  Notice("연동된 Apple 계정이 없으므로 현재 커스텀 ID에 Apple 계정을 연동합니다.");
  auto step = IeAppleSwitchOrLink(false);
  co_await step;
}

// Switches or links with the token fetched at the start, without asking for a new one. The user id
// and token are stored as a pair or not at all, so keepIds needs both to be non-empty.
engine::Routine Popup_Account::IeAppleSwitchOrLink(bool takeExisting) {
  const bool keepIds = !cachedUserId.empty() && !cachedToken.empty();
  auto keepIdentity = [this] {
    ObscuredPrefsManager::Set(LoginUtil::kUserIdKey, cachedUserId);
    engine::PlayerPrefs::SetString(LoginUtil::kTokenKey, cachedToken);  // read back as a plain key at start
  };
  if (takeExisting) {
    engine::Log::Info("로그인시작");
    auto login = ServerAnswer<LoginResult>::Make();
    PlayFabClientAPI::LoginWithApple({cachedToken, false, std::nullopt}, login->OnSuccess(), login->OnError());
    // IeSwitched calls this only after a successful login, so a refused token leaves the stored
    // identity as it was.
    auto switched = IeSwitched(login, [keepIds, keepIdentity] { if (keepIds) keepIdentity(); }, "변경 성공 데이터 로드중...", 2.0f);
    co_await switched;
    co_return;
  }
  auto link = ServerAnswer<EmptyResult>::Make();
  PlayFabClientAPI::LinkApple({cachedToken, true}, link->OnSuccess(), link->OnError());
  auto wait = link->Wait();
  co_await wait;
  // The login key is written only together with the ids. A failed link is just logged, and both
  // outcomes wait two seconds and quit.
  if (link->ok()) {
    engine::Log::Info("Apple 계정이 현재 커스텀 계정에 연동되었습니다.");
    if (keepIds) {
      keepIdentity();
      engine::PlayerPrefs::SetString(LoginUtil::kLoginKey, "true");
    }
  } else {
    engine::Log::Error("Apple 계정 연동 실패: " + link->error.GenerateErrorReport());
  }
  co_await engine::WaitForSeconds(2.0f);
  Quit();
}

// ---- logout and deletion

void Popup_Account::Logout() {
  // Shares the guard with Login, so logout cannot start during a link flow. After a successful
  // logout the guard stays held, and further taps do nothing during the countdown.
  if (isLoginInProgress) return;
  isLoginInProgress = true;
  // Tests the flag of this device's own identity. A guest with nothing linked is refused, with a
  // notice that deleting the app removes the data, and the guard is released.
  if (!(CurrentIdentity() == Identity::Google ? isGpgsLinked : isAppleLinked)) {
    Notice("비회원은 로그아웃 기능이 존재하지 않습니다. 앱삭제시 모든정보가 자동으로삭제 됩니다.");
    isLoginInProgress = false;
    return;
  }
  // "anon_id" stays: the guest account of this device is still its own.
  for (const char* key : {LoginUtil::kLoginKey, LoginUtil::kUserIdKey, LoginUtil::kTokenKey, LoginUtil::kPlayFabSessionKey})
    engine::PlayerPrefs::DeleteKey(key);
  // Writes the removed keys out now, so they are gone even if the game ends before the countdown
  // does.
  engine::PlayerPrefs::Save();
  CoroutineRunner::Instance()->RunCoroutine(IeNext());  // the popup may close meanwhile: the quit still comes
}

engine::Routine Popup_Account::IeNext() {
  BlackoutPanel::Show(true);
  // Freezes the game during the countdown. The wait below must therefore use real time, since a
  // scaled wait would never finish at a time scale of 0.
  engine::Time::SetTimeScale(0);
  Notice("3초 후 게임이 종료됩니다.");
  co_await engine::WaitForSecondsRealtime(3.0f);
  Quit();
}

// Only opens the question. The deletion itself starts in OnClickReconfirmDelete.
void Popup_Account::DeleteAccount() {
  if (engine::GameObject* panel = reconfirmDeleteGo.get()) panel->SetActive(true);
}

void Popup_Account::OnClickCancelDelete() {
  if (engine::GameObject* panel = reconfirmDeleteGo.get()) panel->SetActive(false);
}

void Popup_Account::OnClickReconfirmDelete() {
  OnClickCancelDelete();
  // On the shared runner: a popup closed halfway never leaves the deletion flag up or the device half wiped.
  CoroutineRunner::Instance()->RunCoroutine(IeDeleteAccount());
}

// Deletes in a fixed order: mark the account on the server, unlink the identity, forget the
// credentials, wipe the device, quit. The mark and the unlink need the signed-in session, so they
// come before the credentials are dropped.
engine::Routine Popup_Account::IeDeleteAccount() {
  BlackoutPanel::Show(true);
  ObscuredPrefsManager::IsDeletingAccount = true;  // nothing re-creates device keys while the wipe runs
  // The mark is what stops a later start with this account: without it nothing is unlinked or wiped.
  PlayFabUtil util;
  auto marked = std::make_shared<bool>(false);
  auto mark = util.IeSaveServerData(KeyUtil::DeletedPlayerKey, PlayFabUtil::DataUpdateMode::Add, 1,
                                    [marked](bool ok) { *marked = ok; });
  co_await mark;
  if (!*marked) {
    engine::Log::Error("계정 삭제 표시 실패: 삭제를 중단합니다.");
    // Undoes both steps taken so far, so the game carries on as before and the player can try
    // again.
    ObscuredPrefsManager::IsDeletingAccount = false;
    BlackoutPanel::Show(false);
    co_return;
  }
  const bool google = CurrentIdentity() == Identity::Google;
  auto unlink = ServerAnswer<EmptyResult>::Make();
  if (google) PlayFabClientAPI::UnlinkGooglePlayGamesServicesAccount({}, unlink->OnSuccess(), unlink->OnError());
  else PlayFabClientAPI::UnlinkApple({}, unlink->OnSuccess(), unlink->OnError());
  auto wait = unlink->Wait();
  co_await wait;
  const std::string who = google ? "Google" : "Apple";
  // A failed unlink is only logged and the wipe goes on, because the account is already marked as
  // deleted.
  if (unlink->ok()) engine::Log::Info("✅ " + who + " 연동 해제 성공");
  else engine::Log::Warning("❌ " + who + " 연동 해제 실패: " + unlink->error.GenerateErrorReport());
  PlayFabClientAPI::ForgetAllCredentials();
  // The deletion flag is still up here and is not lowered before the quit, so keys cleared by this
  // call are not written again.
  engine::PlayerPrefs::DeleteAll();
  Quit();
}

// ---- the choice

void Popup_ChangeAccount::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({940, 760});
  UiBuilder::Panel(&rect, kBack);
  go.SetActive(false);
  auto* popup = go.AddComponent<Popup_ChangeAccount>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "계정 선택", "Choose an account", 46)->SetBold(true);
  const char* heads[2][2] = {{"기존 계정", "Existing account"}, {"현재 계정", "This device"}};
  for (int i = 0; i < 2; ++i) {
    // Cards are 420 wide and centred at -225 and 225, so they span -435 to -15 and 15 to 435. That
    // leaves a gap of 30 and a margin of 35 on each side of the 940 wide popup.
    const float x = i == 0 ? -225.0f : 225.0f;
    RectTransform* card = UiBuilder::Place(i == 0 ? "Card_Existing" : "Card_Current", &rect, AnchorPreset::TopCenter,
                                           PivotPreset::TopCenter, {420, 520}, {x, -120});
    UiBuilder::Panel(card, kRow);
    RectTransform* head = UiBuilder::Place("Head", card, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 70}, {0, -10});
    UiBuilder::Caption(head, heads[i][0], heads[i][1], 36)->SetBold(true);
    RectTransform* line = UiBuilder::Place("LoadData", card, AnchorPreset::TopCenter, PivotPreset::TopCenter, {400, 260}, {0, -90});
    // Index 0 is the existing account and index 1 the current one. Fill writes by the same
    // indexes, so the order must match.
    popup->loadData[i] = UiBuilder::Label(line, "", 34);
    RectTransform* button = UiBuilder::Place(i == 0 ? "Btn_Take" : "Btn_Keep", card, AnchorPreset::BottonCenter,
                                             PivotPreset::BottomCenter, {360, 100}, {0, 20});
    UiBuilder::Panel(button, i == 0 ? Color{0.25f, 0.5f, 0.35f, 1} : Color{0.25f, 0.4f, 0.7f, 1});
    (i == 0 ? popup->btnTake : popup->btnKeep) = button->gameObject()->AddComponent<engine::Button>();
    popup->btnTmps[i] = UiBuilder::Label(button, "", 38);
  }
  engine::Button* yes = nullptr;
  engine::Button* no = nullptr;
  popup->reconfirmGo = ReconfirmPanel(&rect, "기존 계정을 불러오면 이 기기의 진행 상황이 바뀝니다.\n계속할까요?",
                                      "Taking the existing account replaces this device's progress.\nGo on?", "불러오기",
                                      "Take it", &yes, &no);
  popup->btnReconfirmYes = yes;
  popup->btnReconfirmNo = no;
  Popup_ChangeAccount* self = popup;
  // Taking the existing account replaces local progress, so it asks again first. Keeping the
  // current one decides at once.
  popup->btnTake->onClick.AddPersistentListener([self] { self->reconfirmGo->SetActive(true); });
  popup->btnKeep->onClick.AddPersistentListener([self] { self->OnClickNo(); });
  yes->onClick.AddPersistentListener([self] { self->OnClickReconfirmYes(); });
  no->onClick.AddPersistentListener([self] { self->OnClickReconfirmNo(); });
  ::AddUiPooling(go);
}

// Gives three lines for a card. Name "Hero", level "12" and an unreadable time give "Hero",
// "Lv.12" and "No time info", or its Korean form.
std::string Popup_ChangeAccount::Line(const LastSaveInfo& info) {
  const auto time = SaveTime(info.Time);
  return info.Name + "\nLv." + info.Lv + "\n" +
         (time ? engine::FormatDateTime(*time, "yyyyMMdd HH:mm:ss") : std::string(English() ? "No time info" : "시간 정보 없음"));
}

void Popup_ChangeAccount::OnEnable() {
  if (engine::GameObject* panel = reconfirmGo.get()) panel->SetActive(false);
}

// The saves are stored before Fill, which reads them from the fields. Each opening replaces the
// previous callback.
void Popup_ChangeAccount::Init(const LastSaveInfo& server, const LastSaveInfo& local, std::function<void(bool)> callback) {
  lastServerSaveInfo = server;
  lastLocalSaveInfo = local;
  Fill();
  onDecisionCallback = std::move(callback);
}

void Popup_ChangeAccount::Fill() {
  const bool en = English();
  auto set = [](engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
  };
  set(loadData[0], Line(lastServerSaveInfo));
  set(btnTmps[0], en ? "Link" : "연동하기");
  // An empty name stands for "no local save": the card says so and the button reads "Start" in
  // place of "Link". The button still reports false, as it does with a save.
  if (lastLocalSaveInfo.Name.empty()) {
    set(loadData[1], en ? "No saved record" : "저장기록 없음");
    set(btnTmps[1], en ? "Start" : "시작하기");
  } else {
    set(loadData[1], Line(lastLocalSaveInfo));
    set(btnTmps[1], en ? "Link" : "연동하기");
  }
}

// Reports the choice once. The callback is moved out and the field cleared before closing, so a
// second click finds nothing to call. The popup goes away first and the callback runs last, from a
// local copy, so it no longer depends on this popup's state.
void Popup_ChangeAccount::Decide(bool takeExisting) {
  auto callback = std::move(onDecisionCallback);  // one decision per opening
  onDecisionCallback = nullptr;
  // Goes back to the pool when it has a Pooling component; otherwise it is just hidden.
  if (Pooling* back = GetComponent<Pooling>()) back->SetPooling();
  else gameObject()->SetActive(false);
  if (callback) callback(takeExisting);
}

// True means switch to the identity's existing account, and false means link the identity to the
// current one.
void Popup_ChangeAccount::OnClickYes() { Decide(true); }
void Popup_ChangeAccount::OnClickNo() { Decide(false); }
void Popup_ChangeAccount::OnClickReconfirmYes() { OnClickYes(); }
// Hides only the question, so both cards stay open and the pending callback is kept for a later
// decision.
void Popup_ChangeAccount::OnClickReconfirmNo() {
  if (engine::GameObject* panel = reconfirmGo.get()) panel->SetActive(false);
}
