// The account popup against the in-process server and the sign-in stand-ins, over fixed frames: the Google
// flows (no account behind the identity, taking or keeping an account, already linked, the manual sign-in,
// a code that cannot be renewed), the Apple flows, the choice's lines, logout and the account deletion.
// Sections: fixture, Google, Apple, choice lines, logout, deletion.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Time.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "platform/AppleAuthManager.h"
#include "platform/PlayGamesPlatform.h"
#include "platform/SignInStandIn.h"
#include "server/AppleLoginManager.h"
#include "server/GameDataSync.h"
#include "server/GameDataSyncManager.h"
#include "server/PlayFabLinkUtil.h"
#include "server/PlayFabLogin.h"
#include "server/Popup_Account.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/UiTemplates.h"

namespace {
using namespace PlayFab;
namespace fs = std::filesystem;

// ---- fixture

// A guest device ("util-device") with the popup's templates, a restore manager and a quit that only counts.
class AccountPopupTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    SignInStandIn::accountFile = dir_ / "signin-account";
    PlayGamesPlatform::Activate();
    // The same id that BackAsGuest logs in with, so the device's stored guest and the tests' guest
    // are one account.
    engine::PlayerPrefs::SetString("anon_id", "util-device");
    UiTemplates::Register();  // the blackout and the toast
    Popup_Account::RegisterTemplates();
    auto* pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    engine::GameObject::Create("GameDataSyncManager")->AddComponent<GameDataSyncManager>();
    GameDataSyncManager::InstallRestorerFetch();
    PlayFabLogin* login = engine::FindLiveObjectOfType<PlayFabLogin>();
    login->isSuccess = true;
    login->displayId = "Tester";
    // The handler only counts, so frames go on running after a quit and the state may change
    // further. What matters at the moment of the quit is therefore recorded in here, and onQuit_
    // lets a test add its own snapshot.
    engine::Application::SetQuitHandler([this] {
      ++quits_;
      quitAt_ = engine::Time::unscaledTime();
      restoringAtQuit_ = GameDataSync::IsGameDataSync;
      if (onQuit_) onQuit_();
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed first, before anything below could ask
    // for a quit.
    engine::Application::SetQuitHandler({});
    engine::Application::ClearQuitRequest();
    // Logout sets the time scale to 0. It is global, so without this the scaled time of later
    // tests would stand still.
    engine::Time::SetTimeScale(1);
    SignInStandIn::accountFile.clear();
    AppleAuthManager::platformSupported = false;
    PlayFabLoginData::platform = "Linux";
    ObscuredPrefsManager::IsDeletingAccount = false;
    GameDataSync::IsGameDataSync = false;
    GameDataSync::isLinkingInProgress = false;
    AlarmPopup::ClearLastShown();
    EmbeddedServerFixture::TearDown();
  }

  // Frames until `done` or the frame budget; each new toast is kept with the unscaled time it was asked at.
  bool Until(const std::function<bool()>& done, int frames = 1500) {
    // The condition is tested before each frame, so one that already holds costs none, and once
    // more after the last. A condition that is always false simply runs the given number of
    // frames. A toast is recorded when its text differs from the last one kept, so a repeat right
    // after itself adds no entry.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      rt_->Tick();
      const auto& last = AlarmPopup::LastShown();
      if (last && (notices_.empty() || notices_.back().first != last->text))
        notices_.push_back({last->text, engine::Time::unscaledTime()});
    }
    return done();
  }
  // Gives the time of the first toast with this text, or nothing if it was never seen. Toasts are
  // seen only during Until, so a caller that dereferences the result must have waited through the
  // toast there.
  std::optional<float> NoticeAt(const std::string& text) const {
    for (const auto& [t, at] : notices_)
      if (t == text) return at;
    return std::nullopt;
  }
  std::string LastNotice() const { return notices_.empty() ? "" : notices_.back().first; }

  Popup_Account* Open() {
    engine::GameObject* go = engine::TemplateRegistry::Instantiate(Popup_Account::kTemplate);
    if (!go) return nullptr;
    go->SetActive(true);
    auto* popup = go->GetComponent<Popup_Account>();
    // Whether an identity is linked is known only after the server has answered, so the tests get
    // the popup when isGpgsLinked and the linked marks are settled.
    Until([popup] { return popup->linkCheckDone(); });
    return popup;
  }
  static Popup_ChangeAccount* Choice() {
    // A closed choice can still be a live object, so only one that is active in the scene counts
    // as open.
    for (auto* choice : engine::FindObjectsOfType<Popup_ChangeAccount>())
      if (choice->gameObject()->activeInHierarchy()) return choice;
    return nullptr;
  }
  static bool BlackoutOn() {
    // Reads the instance without creating one: a panel that was never made counts as no blackout.
    BlackoutPanel* panel = BlackoutPanel::_instance.get();
    return panel && panel->gameObject()->activeInHierarchy();
  }
  template <class R, class Req>
  bool Ask(void (*api)(const Req&, ResultCallback<R>, ErrorCallback), const Req& request, R* out = nullptr) {
    // Turns a callback request into a plain call by running frames until either callback comes,
    // 200 at most. An error and a missing answer both return false, and out is written only on
    // success.
    bool done = false, ok = false;
    api(request, [&](const R& r) { ok = done = true; if (out) *out = r; }, [&](const PlayFabError&) { done = true; });
    Until([&] { return done; }, 200);
    return ok;
  }
  // Gets a code for one request; callers fetch a new one each time and do not keep it. The result
  // is empty when no code arrives, as on a device without a sign-in.
  std::string GoogleCode() {
    std::optional<std::string> code;
    PlayGamesPlatform::Instance().RequestServerSideAccess(true, [&](const std::string& c) { code = c; });
    Until([&] { return code.has_value(); }, 200);
    return code.value_or("");
  }
  // The client holds one login at a time, so after a request made as another account this puts the
  // guest back. It returns void because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  void BackAsGuest() { ASSERT_TRUE(Ask(&PlayFabClientAPI::LoginWithCustomID, LoginWithCustomIDRequest{"util-device", false, {}})); }
  // A second account that holds the device's Google identity, with a whole save of one key and a summary.
  std::string GoogleAccount(const std::string& lastSaveInfo) {
    // The device needs a sign-in before it can give a code. The login that follows creates the
    // account, and it also leaves the client signed in as that account, hence the return to the
    // guest at the end.
    SignInStandIn::AccountSecret(true);
    LoginResult made;
    EXPECT_TRUE(Ask(&PlayFabClientAPI::LoginWithGooglePlayGamesServices,
                    LoginWithGooglePlayGamesServicesRequest{GoogleCode(), true, LoginUtil::titleId, {}}, &made));
    PutSave(made.PlayFabId, lastSaveInfo);
    BackAsGuest();
    return made.PlayFabId;
  }
  void PutSave(const std::string& player, const std::string& lastSaveInfo) {
    // Goes straight into the server's storage under the given player, so it does not matter which
    // account the client is logged in as.
    const std::string whole = GameDataSyncManager::WholeSaveText({{"Memo", "String", "their progress"}}, false);
    server_->storage().UpdateUserData(player, {{"GameData", whole}, {"LastSaveInfo", lastSaveInfo}}, {}, "Private",
                                      serverMs_->load(), 1 << 30);
  }
  // The account that holds the identity of that kind, "" when none does.
  std::string Holder(const std::string& kind, const std::vector<std::string>& players) {
    // An empty id in the list is harmless: if it matched, the result would still be the empty
    // string that stands for nobody. The flow tests use this when no second account exists.
    for (const std::string& p : players)
      for (const auto& id : server_->storage().GetIdentities(p))
        if (id.kind == kind) return p;
    return "";
  }
  // Links to whichever account is logged in at the moment, so the guest has to be the current one.
  void LinkGoogleHere() { ASSERT_TRUE(Ask(&PlayFabClientAPI::LinkGooglePlayGamesServicesAccount, LinkGooglePlayGamesServicesAccountRequest{GoogleCode(), true})); }

  std::vector<std::pair<std::string, float>> notices_;
  int quits_ = 0;
  float quitAt_ = 0;
  bool restoringAtQuit_ = false;
  std::function<void()> onQuit_;
};

// The choice shows this record as name, level and time, with the dashes of the date removed:
// Other, Lv.12, 20260101 09:00:00.
constexpr const char* kSummary = R"({"Name":"Other","Time":"2026-01-01 09:00:00","Lv":"12"})";

// ---- Google

struct GoogleCase {
  const char* what;
  // SignedIn has an account before the popup opens. NeverSignedIn has a place for one but none in
  // it, so the manual sign-in can create it. NoSignIn has no place either, so the manual sign-in
  // fails as well.
  enum class Device { SignedIn, NeverSignedIn, NoSignIn } device;
  bool accountBehind;  // the identity already holds another account
  // None also says that no choice is expected: the test waits for the popup and answers it only
  // for Take and Keep.
  enum class Decision { None, Take, Keep } decision;
  bool dropSignInAtChoice;  // the device's sign-in goes while the choice is open: no new code
  // outcome
  bool quits;
  const char* holder;      // "here", "other" or "" (nobody)
  const char* lastNotice;  // the flow's last toast
  friend void PrintTo(const GoogleCase& c, std::ostream* os) { *os << c.what; }
};

class GoogleFlowTest : public AccountPopupTest, public ::testing::WithParamInterface<GoogleCase> {};

TEST_P(GoogleFlowTest, EndsAsTheIdentityAndTheChoiceSay) {
  const GoogleCase& c = GetParam();
  using D = GoogleCase::Decision;
  // GoogleAccount below signs the device in by itself, so a case with an account behind the
  // identity fits only SignedIn.
  if (c.device == GoogleCase::Device::SignedIn) SignInStandIn::AccountSecret(true);
  if (c.device == GoogleCase::Device::NoSignIn) SignInStandIn::accountFile.clear();
  const std::string other = c.accountBehind ? GoogleAccount(kSummary) : "";
  Popup_Account* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(GameDataSync::isLinkingInProgress);
  EXPECT_FALSE(popup->googleLinedGo->activeSelf());
  std::optional<std::string> memoAtQuit;
  // The restored value is read inside the quit handler, which shows that the save had arrived
  // before the quit and not in the frames after it. It stays unset if the game never quits.
  onQuit_ = [&memoAtQuit] { memoAtQuit = ObscuredPrefsManager::Get("Memo", ""); };

  popup->btnLoginGoogle->onClick.Invoke();
  if (c.decision != D::None) {
    ASSERT_TRUE(Until([] { return Choice() != nullptr; }));
    Popup_ChangeAccount* choice = Choice();
    EXPECT_EQ(choice->loadData[0]->text(), "Other\nLv.12\n20260101 09:00:00");
    EXPECT_FALSE(BlackoutOn()) << "no blackout before the decision";
    if (c.dropSignInAtChoice) fs::remove(SignInStandIn::accountFile);
    if (c.decision == D::Take) {
      choice->btnTake->onClick.Invoke();
      EXPECT_TRUE(choice->reconfirmGo->activeSelf()) << "taking the account asks again";
      choice->btnReconfirmYes->onClick.Invoke();
    } else {
      choice->btnKeep->onClick.Invoke();
    }
    EXPECT_FALSE(choice->gameObject()->activeInHierarchy());
    EXPECT_TRUE(BlackoutOn());
  }
  // The first wait ends when the flow quits or frees the buttons. The second gives a delayed quit
  // time to come, and in the cases that must not quit it watches 200 more frames, so a late one is
  // still caught.
  Until([&] { return quits_ > 0 || !popup->isLoginInProgress; });
  Until([&] { return quits_ > 0; }, c.quits ? 1500 : 200);

  EXPECT_EQ(quits_, c.quits ? 1 : 0);
  EXPECT_EQ(LastNotice(), c.lastNotice);
  const std::string expectedHolder = std::string(c.holder) == "here" ? playerId_ : std::string(c.holder) == "other" ? other : "";
  EXPECT_EQ(Holder("GooglePlayGames", {playerId_, other}), expectedHolder);
  if (!c.quits) {
    EXPECT_FALSE(popup->isLoginInProgress) << "the buttons work again";
    EXPECT_FALSE(BlackoutOn());
    // A flow that ended early must not leave a linked account's id behind, or the device would
    // remember a link that was never completed.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LoginUtil::kUserIdKey));
    return;
  }
  EXPECT_EQ(engine::PlayerPrefs::GetString(LoginUtil::kLoginKey), "true");
  EXPECT_FALSE(ObscuredPrefsManager::Get(LoginUtil::kUserIdKey, "").empty());
  if (c.decision == D::Take) {
    EXPECT_FALSE(restoringAtQuit_) << "never in the middle of the restore";
    EXPECT_EQ(memoAtQuit, "their progress");
    // The quit comes one second after the toast, so the player can read it. The margin of 0.05
    // covers the frames on which the toast and the quit are noticed.
    EXPECT_NEAR(quitAt_ - *NoticeAt("데이터 로드 성공"), 1.0f, 0.05f);
  } else {
    // Keeping the current account must not bring in the other one's save, although the identity
    // moves here.
    EXPECT_NE(memoAtQuit, "their progress");
    EXPECT_NEAR(quitAt_ - *NoticeAt("Google 계정 연동 완료!"), 1.0f, 0.05f);
  }
}

using D = GoogleCase::Device;
using C = GoogleCase::Decision;
// The cases are named by index because gtest allows only letters, digits and underscores in these
// names; the sentence in what is printed through PrintTo. The last case takes the account but has
// lost its sign-in, so the identity stays with the other account and nothing quits.
INSTANTIATE_TEST_SUITE_P(
    AccountPopup, GoogleFlowTest,
    ::testing::Values(
        GoogleCase{"no account behind the identity: linked here, quit 1 s later", D::SignedIn, false, C::None, false, true,
                   "here", "Google 계정 연동 완료!"},
        GoogleCase{"an account, taken: its save restored, quit after the restore", D::SignedIn, true, C::Take, false, true,
                   "other", "데이터 로드 성공"},
        GoogleCase{"an account, current kept: the identity moves here", D::SignedIn, true, C::Keep, false, true, "here",
                   "Google 계정 연동 완료!"},
        GoogleCase{"a device never signed in signs in by hand, then links", D::NeverSignedIn, false, C::None, false, true,
                   "here", "Google 계정 연동 완료!"},
        GoogleCase{"no sign-in at all ends the flow", D::NoSignIn, false, C::None, false, false, "", "Google 인증 실패"},
        GoogleCase{"no new code after the choice ends the flow", D::SignedIn, true, C::Take, true, false, "other",
                   "새로운 인증 코드 획득 실패로 로그인 중단"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AccountPopupTest, AnIdentityAlreadyLinkedHereOnlyLogsAndFreesTheButtons) {
  SignInStandIn::AccountSecret(true);
  // Linked before the popup opens, since the popup looks the link up while opening.
  LinkGoogleHere();
  Popup_Account* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->isGpgsLinked);
  EXPECT_TRUE(popup->googleLinedGo->activeSelf());
  engine::LogCapture log;
  popup->btnLoginGoogle->onClick.Invoke();
  EXPECT_TRUE(log.Contains("이미 gpgs에 로그인 되어있습니다."));
  EXPECT_FALSE(popup->isLoginInProgress);
  // Sixty empty frames give a wrongly started flow the time to show a toast or quit.
  Until([] { return false; }, 60);
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(quits_, 0);
  // Closing the popup ends the link mark the autosave waits on.
  popup->gameObject()->SetActive(false);
  EXPECT_FALSE(GameDataSync::isLinkingInProgress);
}

TEST_F(AccountPopupTest, ClosingThePopupAfterTheDecisionLiftsTheBlackoutAndFreesTheButtons) {
  GoogleAccount(kSummary);
  Popup_Account* popup = Open();
  ASSERT_TRUE(popup);
  popup->Login();
  ASSERT_TRUE(Until([] { return Choice() != nullptr; }));
  Choice()->OnClickNo();
  ASSERT_TRUE(BlackoutOn());
  // The popup is closed after the decision, when the blackout is already up and the buttons are
  // locked. Both have to be undone by the closing itself, and the 120 frames after it show that
  // the dropped flow does not quit later.
  popup->gameObject()->SetActive(false);
  EXPECT_FALSE(BlackoutOn());
  EXPECT_FALSE(popup->isLoginInProgress);
  Until([] { return false; }, 120);
  EXPECT_EQ(quits_, 0);
}

// The probe signs in as the identity's account: a popup closed right then must still bring the device back to
// the guest account, or its next save lands on the other one.
TEST_F(AccountPopupTest, ClosingThePopupDuringTheGoogleProbeStillReturnsToTheGuestAccount) {
  GoogleAccount(kSummary);
  Popup_Account* popup = Open();
  ASSERT_TRUE(popup);
  engine::LogCapture log;
  popup->Login();
  // This log line marks the moment when the client is signed in as the other account, the worst
  // one for closing the popup.
  ASSERT_TRUE(Until([&] { return log.Contains("GPGS 계정 데이터 확인 완료"); }));
  popup->gameObject()->SetActive(false);
  ASSERT_TRUE(Until([&] { return log.Contains("customID 로그인 성공"); }, 300));
  // The account info is that of the logged-in player, so it shows where the next save would really
  // go, which the log line alone does not.
  GetAccountInfoResult info;
  ASSERT_TRUE(Ask(&PlayFabClientAPI::GetAccountInfo, GetAccountInfoRequest{}, &info));
  EXPECT_EQ(info.AccountInfo.PlayFabId, playerId_);
  EXPECT_EQ(quits_, 0);
  EXPECT_EQ(Choice(), nullptr) << "the closed flow asks nothing";
}

// ---- Apple

struct AppleCase {
  const char* what;
  bool accountBehind;
  bool localSaved;  // the current account has a "LastSaveInfo"
  // Counts only when the choice appears, which takes both an account behind the identity and a
  // save of the current one.
  bool take;
  bool quits;
  const char* holder;  // "here", "other" or ""
  const char* lastNotice;
  friend void PrintTo(const AppleCase& c, std::ostream* os) { *os << c.what; }
};

class AppleFlowTest : public AccountPopupTest, public ::testing::WithParamInterface<AppleCase> {
 protected:
  void SetUp() override {
    AccountPopupTest::SetUp();
    // Both values are set before the login manager and the popup are created, so that they come up
    // as on an Apple device. The test asserts the resulting identity first, since otherwise it
    // would run the wrong flow.
    AppleAuthManager::platformSupported = true;
    PlayFabLoginData::platform = "IPhonePlayer";
    engine::GameObject::Create("AppleLoginManager")->AddComponent<AppleLoginManager>();
    rt_->Tick();
  }
  std::string AppleToken() {
    // A refused login stores an empty token, so the wait ends on failure too and does not use up
    // its frames.
    std::optional<std::string> token;
    AppleLoginManager::Instance()->authManager()->LoginWithAppleId(
        LoginOptions::None, [&](const AppleIdCredential& c) { token = c.IdentityToken; }, [&](const std::string&) { token = ""; });
    Until([&] { return token.has_value(); }, 200);
    return token.value_or("");
  }
};

TEST_P(AppleFlowTest, EndsAsTheIdentityAndTheChoiceSay) {
  const AppleCase& c = GetParam();
  ASSERT_EQ(Popup_Account::CurrentIdentity(), Popup_Account::Identity::Apple);
  std::string other;
  if (c.accountBehind) {
    LoginResult made;
    ASSERT_TRUE(Ask(&PlayFabClientAPI::LoginWithApple, LoginWithAppleRequest{AppleToken(), true, {}}, &made));
    other = made.PlayFabId;
    PutSave(other, kSummary);
    BackAsGuest();
  }
  if (c.localSaved) PutOnServer("LastSaveInfo", R"({"Name":"Tester","Time":"2026-01-01 10:00:00","Lv":"3"})");
  Popup_Account* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->btnLoginApple->gameObject()->activeSelf());
  EXPECT_FALSE(popup->btnLoginGoogle->gameObject()->activeSelf());
  popup->btnLoginApple->onClick.Invoke();
  // Without a save of its own the current account gets no choice: the flow ends with a request to
  // save first, and the identity stays where it was. With no account behind the identity there is
  // nothing to choose, and it is linked here directly.
  if (c.accountBehind && c.localSaved) {
    ASSERT_TRUE(Until([] { return Choice() != nullptr; }));
    EXPECT_EQ(Choice()->loadData[1]->text(), "Tester\nLv.3\n20260101 10:00:00");
    if (c.take) Choice()->OnClickReconfirmYes();
    else Choice()->OnClickNo();
  }
  Until([&] { return quits_ > 0 || !popup->isLoginInProgress; });
  Until([&] { return quits_ > 0; }, c.quits ? 1500 : 200);
  EXPECT_EQ(quits_, c.quits ? 1 : 0);
  EXPECT_EQ(LastNotice(), c.lastNotice);
  const std::string expectedHolder = std::string(c.holder) == "here" ? playerId_ : std::string(c.holder) == "other" ? other : "";
  EXPECT_EQ(Holder("Apple", {playerId_, other}), expectedHolder);
  // The token is stored exactly in the flows that end in a quit, so a stopped flow leaves no Apple
  // login for the next start.
  EXPECT_EQ(engine::PlayerPrefs::HasKey(LoginUtil::kTokenKey), c.quits);
  if (!c.quits) {
    EXPECT_FALSE(popup->isLoginInProgress);
    EXPECT_FALSE(BlackoutOn());
  }
}

INSTANTIATE_TEST_SUITE_P(
    AccountPopup, AppleFlowTest,
    ::testing::Values(AppleCase{"an account, but this one never saved", true, false, false, false, "other",
                                "현재 계정을 먼저 세이브 한후 진행하세요."},
                      AppleCase{"an account, taken", true, true, true, true, "other", "데이터 로드 성공"},
                      AppleCase{"an account, current kept", true, true, false, true, "here", "기존계정찾음"},
                      AppleCase{"no account behind the identity: linked here", false, true, false, true, "here",
                                "연동된 Apple 계정이 없으므로 현재 커스텀 ID에 Apple 계정을 연동합니다."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- choice lines

TEST_F(AccountPopupTest, TheChoiceShowsBothRecordsAndAnEmptyCurrentOneStarts) {
  struct Case {
    const char* what;
    LastSaveInfo server, local;
    const char* line0;
    const char* line1;
    const char* caption1;
  } cases[] = {
      {"both saved", {"Other", "2026-03-04 05:06:07", "9"}, {"Me", "2026-01-02 03:04:05", "2"}, "Other\nLv.9\n20260304 05:06:07",
       "Me\nLv.2\n20260102 03:04:05", "연동하기"},
      {"a time that is not a date", {"Other", "yesterday", "9"}, {"Me", "", "2"}, "Other\nLv.9\n시간 정보 없음",
       "Me\nLv.2\n시간 정보 없음", "연동하기"},
      {"no current record", {"Other", "2026-03-04 05:06:07", "9"}, {}, "Other\nLv.9\n20260304 05:06:07", "저장기록 없음",
       "시작하기"},
  };
  // One popup serves all the cases, so each Init must also clear the decision made in the case
  // before; otherwise the later cases would report nothing.
  engine::GameObject* go = engine::TemplateRegistry::Instantiate(Popup_ChangeAccount::kTemplate);
  ASSERT_TRUE(go);
  go->SetActive(true);
  auto* choice = go->GetComponent<Popup_ChangeAccount>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bool> decisions;
    choice->Init(c.server, c.local, [&decisions](bool take) { decisions.push_back(take); });
    EXPECT_EQ(choice->loadData[0]->text(), c.line0);
    EXPECT_EQ(choice->btnTmps[0]->text(), "연동하기");
    EXPECT_EQ(choice->loadData[1]->text(), c.line1);
    // Without a current record there is nothing to link, so the second button reads as a start and
    // its line says that no save exists.
    EXPECT_EQ(choice->btnTmps[1]->text(), c.caption1);
    choice->OnClickReconfirmNo();
    EXPECT_TRUE(decisions.empty()) << "backing out of the reconfirm decides nothing";
    choice->OnClickNo();
    choice->OnClickYes();  // the popup decided once already
    // Exactly one entry: the first answer, to keep the account, is delivered, and the press after
    // it does not reach the callback.
    EXPECT_EQ(decisions, std::vector<bool>{false});
    // Deciding closes the popup, so it is opened again for the next case.
    go->SetActive(true);
  }
}

// ---- logout

TEST_F(AccountPopupTest, AGuestCannotLogOutAndALinkedPlayerForgetsTheIdentityAndQuitsThreeSecondsLater) {
  // The four keys are planted by hand, so that their survival for the guest and their removal for
  // the linked player can both be seen.
  for (const char* key : {"Login", "UserId", "Token", "PlayFabSession"}) engine::PlayerPrefs::SetString(key, "x");
  Popup_Account* popup = Open();
  ASSERT_TRUE(popup);
  popup->btnLogout->onClick.Invoke();
  Until([] { return false; }, 5);
  EXPECT_EQ(LastNotice(), "비회원은 로그아웃 기능이 존재하지 않습니다. 앱삭제시 모든정보가 자동으로삭제 됩니다.");
  EXPECT_FALSE(popup->isLoginInProgress);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("Login")) << "a guest keeps every key";

  SignInStandIn::AccountSecret(true);
  LinkGoogleHere();
  // The popup learned at its opening that no identity was linked, so it is closed and opened again
  // to see the new link.
  popup->gameObject()->SetActive(false);
  popup = Open();
  ASSERT_TRUE(popup->isGpgsLinked);
  popup->btnLogout->onClick.Invoke();
  // Checked before any frame has run: the keys go with the click itself, not with the quit three
  // seconds later. The guest id checked next stays, so the device can still return to its guest
  // account.
  for (const char* key : {"Login", "UserId", "Token", "PlayFabSession"}) EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(engine::PlayerPrefs::GetString("anon_id"), "util-device");
  Until([] { return false; }, 2);
  EXPECT_TRUE(BlackoutOn());
  // Scaled time stands still from here on, so the three seconds must run on unscaled time, which
  // is also what the quit and the toasts are measured in.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(Until([this] { return quits_ > 0; }, 400));
  EXPECT_NEAR(quitAt_ - *NoticeAt("3초 후 게임이 종료됩니다."), 3.0f, 0.05f);
  EXPECT_EQ(Popup_Account::ActionsEnded() > 0, true);
}

// ---- deletion

TEST_F(AccountPopupTest, DeletionAsksFirstThenMarksUnlinksWipesAndQuits) {
  SignInStandIn::AccountSecret(true);
  LinkGoogleHere();
  Popup_Account* popup = Open();
  ASSERT_TRUE(popup);
  popup->btnDeleteAccount->onClick.Invoke();
  EXPECT_TRUE(popup->reconfirmDeleteGo->activeSelf()) << "one tap only asks";
  popup->btnCancelDelete->onClick.Invoke();
  Until([] { return false; }, 30);
  EXPECT_FALSE(popup->reconfirmDeleteGo->activeSelf());
  // Asking and cancelling must leave no mark on the server; Stored returns this text for a key
  // that is not there.
  EXPECT_EQ(Stored(KeyUtil::DeletedPlayerKey), "<missing>");

  // At the quit the mark is on the server, the identity gone and the device as on first install.
  std::string markAtQuit;
  std::string holderAtQuit = "?";
  bool storeEmptyAtQuit = false;
  // All three are read at the moment of the quit, which shows that the mark, the unlinking and the
  // wipe were finished by then and not in the frames that follow.
  onQuit_ = [&] {
    markAtQuit = Stored(KeyUtil::DeletedPlayerKey);
    holderAtQuit = Holder("GooglePlayGames", {playerId_});
    storeEmptyAtQuit = !engine::PlayerPrefs::HasKey("anon_id") && !PlayFabClientAPI::IsClientLoggedIn();
  };
  // The count is static and includes the actions of earlier tests, so only its growth by one is
  // checked.
  const int ended = Popup_Account::ActionsEnded();
  popup->btnDeleteAccount->onClick.Invoke();
  popup->btnReconfirmDelete->onClick.Invoke();
  EXPECT_TRUE(ObscuredPrefsManager::IsDeletingAccount);
  popup->gameObject()->SetActive(false);  // a popup closed halfway does not cut the deletion
  ASSERT_TRUE(Until([this] { return quits_ > 0; }, 300));
  EXPECT_NE(markAtQuit, "<missing>");
  EXPECT_NE(markAtQuit.find("\"value\":1"), std::string::npos) << markAtQuit;
  EXPECT_EQ(holderAtQuit, "");
  EXPECT_TRUE(storeEmptyAtQuit);
  EXPECT_EQ(Popup_Account::ActionsEnded(), ended + 1);
}

// The order of the cases matters: the failing one comes first, while the server holds no mark yet.
// The second writes the mark, and it would then be found in a case that expects none.
TEST_F(AccountPopupTest, AFailedMarkStopsTheDeletionAndAFailedUnlinkStillWipes) {
  struct Case {
    const char* what;
    bool loggedIn;  // logged out, the mark cannot be written
    bool quits;
  } cases[] = {{"the mark fails: nothing unlinked, nothing wiped", false, false},
               {"a guest has nothing to unlink: still wiped", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written for each case, since the wipe removes it and its presence is what tells a wiped
    // device from an untouched one.
    engine::PlayerPrefs::SetString("anon_id", "util-device");
    if (c.loggedIn) BackAsGuest();
    else PlayFabClientAPI::ForgetAllCredentials();
    Popup_Account* popup = Open();
    ASSERT_TRUE(popup);
    popup->DeleteAccount();
    popup->OnClickReconfirmDelete();
    // Ends early at the quit; the case that must not quit runs all 300 frames, so a late wipe
    // would still show.
    Until([this] { return quits_ > 0; }, 300);
    EXPECT_EQ(quits_, c.quits ? 1 : 0);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("anon_id"), !c.quits);
    EXPECT_EQ(Stored(KeyUtil::DeletedPlayerKey) != "<missing>", c.quits);
    if (!c.quits) {
      EXPECT_FALSE(BlackoutOn());
      EXPECT_FALSE(ObscuredPrefsManager::IsDeletingAccount) << "saves work again";
    }
    popup->gameObject()->SetActive(false);
    // The count is checked per case, and a quit left over from one would end the next wait before
    // its first frame.
    quits_ = 0;
  }
}

}  // namespace
