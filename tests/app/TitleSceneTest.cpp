// The title scene against the embedded server, headless: the first start (terms, login choice, guest,
// nickname), a restart that signs in by itself, the entry gates, the restores, the nickname refusals and a
// server that cannot be reached. Each run composes only the title; "Loading" is a blank scene here.
// Sections: fixture, first start and restart, gates, restores, refusals, unreachable server.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/idlecats/Autoplay.h"
#include "app/idlecats/Services.h"
#include "backend/Server.h"
#include "backend/storage/Storage.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "foundation/KeyUtil.h"
#include "foundation/LoadingManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/SceneSteps.h"
#include "server/GameDataSync.h"
#include "server/NicknameManager.h"
#include "server/PlayFabLogin.h"
#include "server/ServerRegistration.h"
#include "server/StartupManager.h"
#include "server/TitlePanels.h"
#include "ui/LocalizationManager.h"
#include "foundation/CoroutineRunner.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayGamesPlatform.h"
#include "platform/AppleAuthManager.h"
#include "server/PlayFabLinkUtil.h"

namespace fs = std::filesystem;

namespace {

// ---- fixture

// One device: the store and the data folder (with the embedded server's database) outlive the runs on it.
class TitleSceneTest : public ::testing::Test {
 protected:
  // mkdtemp writes the real name into the pattern, which is why the folder is read from it
  // afterwards. The store is opened once per test and not per run, so a second StartRun finds the
  // preferences the first one left, as a restarted device would.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "title-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Log::SetQuiet(true);
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::PlayerPrefs::Use(store_.get());
  }
  // The run ends while its preferences are still in place; then PlayerPrefs lets go of the pointer
  // before the store is freed, and the store closes before its folder is deleted.
  void TearDown() override {
    EndRun();
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    fs::remove_all(dir_);
  }
  // The services were created on the runtime, so they go first. The two statics outlive a run
  // within one process and are reset by hand: a nextScene still holding "Game" would make InGame()
  // true before the next run had done anything.
  void EndRun() {
    services_.reset();
    rt_.reset();
    GameDataSync::IsGameDataSync = false;
    LoadingManager::nextScene.clear();
  }
  // A cold start of the game on this device; with autoplay the scripted player taps through.
  void StartRun(bool autoplay = true, const std::string& server = "") {
    EndRun();
    // A tick is a sixtieth of a second of game time however long it really takes, so the frame
    // limits in the tests read as seconds times 60.
    rt_ = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    engine::Random::InitState(7);
    ServicesOptions options;
    options.server = server;
    options.dataDir = dir_;
    options.contentDir = fs::path(IDLECATS_BINARY_DIR) / "content";
    std::string error;
    services_ = Services::Create(options, *rt_, error);
    ASSERT_TRUE(services_) << error;
    services_->Begin();
    // The steps are cleared before they are registered again, as a test may start several runs in
    // one process. "Loading" gets an empty step, so a run goes no further than the title.
    SceneSteps::Clear();
    RegisterServer();
    SceneSteps::Add("Loading", [](engine::Scene&) {});
    SceneSteps::Install();
    if (autoplay) Autoplay::Attach();
    engine::SceneManager::LoadScene("Login");
  }
  // Checks before each tick and once more after the last, so a condition met in the final frame
  // still counts and one already met costs no tick. The default limit is 3600 frames, one minute
  // of game time.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      rt_->Tick();
    }
    return done();
  }
  // The title names the next scene when it lets the player in, and the tests take that as the end
  // of a successful start.
  static bool InGame() { return LoadingManager::nextScene == "Game"; }
  static StartupManager* Startup() { return StartupManager::Instance(); }
  // Gives an empty text while the manager or its label does not exist, so it can be put into a
  // failure message at any point.
  static std::string Debug() { return Startup() && Startup()->debugTmp ? Startup()->debugTmp->text() : ""; }
  static std::string DownVal() { return Startup() && Startup()->downValText ? Startup()->downValText->text() : ""; }
  // Needs a run in progress with an embedded server, since EndRun destroys the services. What is
  // written through it stays in the device's folder for the next run.
  backend::Storage& Server() { return services_->embeddedServer()->storage(); }
  // The player the device is logged in as, after a first run.
  std::string Player() { return PlayFabLogin::Instance() ? PlayFabLogin::Instance()->playfabId : ""; }
  void SetUserData(const std::string& player, const std::string& key, const std::string& value) {
    Server().UpdateUserData(player, {{key, value}}, {}, "Private", 0, 1 << 24);
  }

  fs::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Runtime> rt_;
  std::unique_ptr<Services> services_;
};

// ---- first start and restart

TEST_F(TitleSceneTest, AFirstStartShowsTermsThenTheChoiceThenANicknameAndARestartSignsInByItself) {
  // Without autoplay the panels stay until the test itself taps them, so each one can be looked
  // at.
  StartRun(/*autoplay=*/false);
  // Nothing is cached yet: the size of what is missing and the button.
  ASSERT_TRUE(RunUntil([] { return Startup() && Startup()->downLoadBtn->activeSelf(); }));
  const std::string size = Startup()->sizeInfoText->text();
  EXPECT_TRUE(size.starts_with("patchSize: ") && (size.ends_with(" KB") || size.ends_with(" MB"))) << size;
  EXPECT_FALSE(Startup()->termsAndConditions->activeSelf());
  engine::EventSystem::Click(*Startup()->downLoadBtn->GetComponent<engine::Button>());
  EXPECT_FALSE(Startup()->downLoadBtn->activeSelf());
  ASSERT_TRUE(RunUntil([] { return Startup()->termsAndConditions->activeSelf(); }));
  EXPECT_EQ(DownVal(), "100 %");
  auto* terms = Startup()->termsAndConditions->GetComponent<TermsAndConditions>();
  // The two toggles alone do not close the panel.
  engine::EventSystem::Click(*terms->termsAgreedToggle);
  engine::EventSystem::Click(*terms->gameDataConsentToggle);
  // The condition is never true, so this simply lets ten frames pass in which the panel could
  // close.
  RunUntil([] { return false; }, 10);
  EXPECT_TRUE(terms->gameObject()->activeSelf());
  EXPECT_FALSE(Startup()->selectLoginGo->activeSelf());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayFabLogin::kAnonIdKey));  // nothing sent yet
  terms->AgreeAllAndClose();
  ASSERT_TRUE(RunUntil([] { return Startup()->selectLoginGo->activeSelf(); }));
  auto* select = Startup()->selectLoginGo->GetComponent<SelectLogin>();
  EXPECT_FALSE(select->appleGo->activeSelf());
  EXPECT_TRUE(select->googleGo->activeSelf());

  engine::EventSystem::Click(*select->guestBtn);
  NicknameManager* nickname = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    nickname = engine::FindObjectOfType<NicknameManager>();
    return nickname != nullptr;
  }));
  // The click gives the field the focus, and the typed text goes to the focused field.
  engine::EventSystem::Click(*nickname->nicknameInputField);
  engine::EventSystem::TypeText("고양이왕");
  nickname->CheckAndRegisterNickname();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  EXPECT_EQ(PlayFabLogin::Instance()->DisplayID(), "고양이왕");
  // This key marks a device that already has the account's data: the restart below restores
  // nothing, while the restore test deletes the key to bring the loading back.
  EXPECT_TRUE(ObscuredPrefsManager::HasKey(KeyUtil::CurrentGuidKey));
  EXPECT_EQ(engine::PlayerPrefs::GetString("Login"), "true");
  std::string session = engine::PlayerPrefs::GetString("PlayFabSession");
  EXPECT_EQ(session.size(), 32u);  // the public session id, never the ticket
  // Copied now, because the next StartRun destroys the run it is read from.
  const std::string player = Player();

  StartRun(/*autoplay=*/false);
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  EXPECT_EQ(Player(), player);
  EXPECT_FALSE(engine::FindObjectOfType<NicknameManager>());
  EXPECT_NE(Debug().find("Custom ID login succeeded."), std::string::npos) << Debug();
  EXPECT_EQ(Debug().find("Restoring account"), std::string::npos);
}

TEST_F(TitleSceneTest, TheGuestButtonKeepsASavedGuestAndItsData) {
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  const std::string player = Player();
  // As after a failed fallback: no "Login", so the choice shows again, while the guest id is kept.
  engine::PlayerPrefs::DeleteKey("Login");
  // A local value nobody sent to the server: it survives only if the guest login leaves the
  // preferences on the device alone.
  engine::PlayerPrefs::SetInt("KeptProgress", 5);
  StartRun(/*autoplay=*/false);
  ASSERT_TRUE(RunUntil([] { return Startup() && Startup()->termsAndConditions->activeSelf(); }));
  Startup()->termsAndConditions->GetComponent<TermsAndConditions>()->AgreeAllAndClose();
  ASSERT_TRUE(RunUntil([] { return Startup()->selectLoginGo->activeSelf(); }));
  // Called directly in place of a tap. The same player id afterwards shows that the kept guest id
  // was used and no new account made.
  PlayFabLogin::Instance()->NonMemberLogin();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  EXPECT_EQ(Player(), player);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("KeptProgress"), 5);
}

TEST_F(TitleSceneTest, SavedKeysChooseTheLoginPath) {
  // A device that has played: a named guest and a Google account linked to it.
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  const std::string player = Player();
  // Kept aside because the cases delete this key and put it back; with another id the guest logins
  // would not reach the same player.
  const std::string anonId = ObscuredPrefsManager::Get(PlayFabLogin::kAnonIdKey, "");
  PlayFab::PlayGamesPlatform::Instance().ManuallyAuthenticate([](PlayFab::SignInStatus) {});
  std::string code;
  // The code arrives through the callback while the runtime ticks, and linking cannot start
  // without it.
  PlayFab::PlayGamesPlatform::Instance().RequestServerSideAccess(true, [&](const std::string& c) { code = c; });
  ASSERT_TRUE(RunUntil([&] { return !code.empty(); }));
  bool linked = false;
  PlayFab::PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(
      {code, false}, [&](const PlayFab::EmptyResult&) { linked = true; }, [](const PlayFab::PlayFabError&) {});
  ASSERT_TRUE(RunUntil([&] { return linked; }));
  const fs::path account = dir_ / "signin-account";

  // Each row sets which keys and which sign-in file the device holds. Without "Login" and "UserId"
  // the terms show, even though a guest id is there. The Google path takes "UserId", a session and
  // the sign-in file together; with one of the last two gone, the start falls back to the guest
  // id. "Login" with neither a guest id nor a "UserId" leads to the choice.
  struct Case {
    const char* what;
    bool login, userId, session, anon, googleAccount;
    const char* expect;  // "terms", "choice" or the debug line of the login that ran
  } cases[] = {
      {"first run", false, false, false, true, true, "terms"},
      {"guest", true, false, true, true, true, "Custom ID login succeeded."},
      {"no guest id", true, false, true, false, true, "choice"},
      {"saved Google", true, true, true, true, true, "Server existing Google login success"},
      {"saved Google, no session", true, true, false, true, true, "Custom ID login succeeded."},
      {"saved Google signed out", true, true, true, true, false, "Custom ID login succeeded."},
      {"UserId alone is a login", false, true, true, false, true, "Server existing Google login success"},
  };
  // Read before the loop, because one case removes the file. Writing the same text back brings
  // back the same Google account.
  const std::string secret = [&] {
    std::ifstream in(account);
    std::string s;
    in >> s;
    return s;
  }();
  for (const auto& c : cases) {
    // Switching a key off deletes it through both classes, so no case inherits it from the one
    // before. `registered` picks the class that writes it: ObscuredPrefsManager when true, plain
    // PlayerPrefs otherwise.
    auto put = [](const char* key, bool on, const std::string& value, bool registered) {
      if (!on) ObscuredPrefsManager::DeleteKey(key), engine::PlayerPrefs::DeleteKey(key);
      else if (registered) ObscuredPrefsManager::Set(key, value);
      else engine::PlayerPrefs::SetString(key, value);
    };
    put("Login", c.login, "true", false);
    put("UserId", c.userId, "g-user", true);
    // A made-up value that no login here returned: the rows show that its presence picks the path.
    put("PlayFabSession", c.session, "0123456789abcdef0123456789abcdef", false);
    put(PlayFabLogin::kAnonIdKey, c.anon, anonId, true);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run starts.
    if (c.googleAccount) std::ofstream(account) << secret << "\n";
    else fs::remove(account);
    StartRun(/*autoplay=*/false);
    std::string expect = c.expect;
    if (expect == "terms") {
      EXPECT_TRUE(RunUntil([] { return Startup() && Startup()->termsAndConditions->activeSelf(); }, 600)) << c.what;
    } else if (expect == "choice") {
      EXPECT_TRUE(RunUntil([] { return Startup() && Startup()->selectLoginGo->activeSelf(); }, 600)) << c.what;
    } else {
      EXPECT_TRUE(RunUntil(&InGame)) << c.what << ": " << Debug();
      // The debug line tells which login ran, and the player id below tells that the guest and
      // Google paths end at one account.
      EXPECT_NE(Debug().find(expect), std::string::npos) << c.what << ": " << Debug();
      EXPECT_EQ(Player(), player) << c.what;
    }
  }
  // The linked identity is what the link check reads.
  std::optional<bool> gpgs, apple, unknown;
  // The answers come through coroutines. An optional keeps "not answered yet" apart from "no", so
  // the wait below tests for presence and the checks after it for the value.
  CoroutineRunner::Instance()->RunCoroutine(PlayFabLinkUtil::IsLinked("GPGS", [&](bool b) { gpgs = b; }));
  CoroutineRunner::Instance()->RunCoroutine(PlayFabLinkUtil::IsLinked("apple", [&](bool b) { apple = b; }));
  CoroutineRunner::Instance()->RunCoroutine(PlayFabLinkUtil::IsLinked("facebook", [&](bool b) { unknown = b; }));
  ASSERT_TRUE(RunUntil([&] { return gpgs && apple && unknown; }));
  EXPECT_TRUE(*gpgs);
  EXPECT_FALSE(*apple);
  // A platform name nobody linked gives a plain no, not an error or an endless wait.
  EXPECT_FALSE(*unknown);
}

// From a first start's login choice, through the given button, to a registered nickname.
struct ButtonLogin {
  const char* what;
  // Picks the login to call and, with it, the expected platform type and whether a "Token" is
  // kept.
  bool apple;
};

TEST_F(TitleSceneTest, TheProviderButtonsMakeAnAccountAndKeepOnlyWhatTheyShould) {
  struct Unsupported {
    ~Unsupported() { PlayFab::AppleAuthManager::platformSupported = false; }
  } restore;  // the platform's flag goes back however the test ends
  for (const ButtonLogin& b : {ButtonLogin{"Google", false}, ButtonLogin{"Apple", true}}) {
    // Wiping the preferences and the sign-in file makes the second pass a new device, while the
    // server's database keeps the account of the first.
    engine::PlayerPrefs::DeleteAll();
    fs::remove(dir_ / "signin-account");
    PlayFab::AppleAuthManager::platformSupported = b.apple;
    StartRun();
    ASSERT_TRUE(RunUntil([] { return Startup() && Startup()->selectLoginGo->activeSelf(); })) << b.what;
    // Autoplay is attached too, but RunUntil returns right after the tick that showed the choice,
    // so this call comes before the next frame.
    if (b.apple) PlayFabLogin::Instance()->FirstAppleLogin();
    else PlayFabLogin::Instance()->OnGoogleLoginClick();
    ASSERT_TRUE(RunUntil(&InGame)) << b.what << ": " << Debug();  // the autoplay types the nickname
    const auto type = PlayFabLogin::Instance()->GetLoginPlatformType();
    EXPECT_EQ(type, b.apple ? LoginPlatformType::Apple : LoginPlatformType::Google) << b.what;
    EXPECT_FALSE(PlayFabLogin::Instance()->DisplayID().empty()) << b.what;
    EXPECT_TRUE(fs::exists(dir_ / "signin-account")) << b.what;
    // Both keep the account's "UserId", so the next start is this account's; Apple its token too, on the device only.
    EXPECT_TRUE(ObscuredPrefsManager::HasKey("UserId")) << b.what;
    EXPECT_EQ(engine::PlayerPrefs::HasKey("Token"), b.apple) << b.what;
    // The list is what a save sends to the server. A token or session in it would travel to
    // whichever device loads that save.
    for (const auto& exported : ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor()) {
      EXPECT_NE(exported.key, "Token") << b.what;
      EXPECT_NE(exported.key, "PlayFabSession") << b.what;
    }
  }
}

// ---- gates

TEST_F(TitleSceneTest, GatesStopInOrderAndPassOnEverythingElse) {
  // One account serves all the cases, so the restarts below sign in by themselves and meet only
  // the gates.
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  const std::string player = Player();
  // The rows also fix what does not stop a start: "True" with a capital is not "true", and a
  // version that is no number, or is empty, lets the player in. With maintenance and lock both
  // set, maintenance is the one that shows.
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> titleData;
    std::vector<const char*> userKeys;
    const char* stop;  // the popup or line that stops it; null: the game opens
  } cases[] = {
      {"maintenance", {{"MaintenanceGoogle", "true"}, {"MaintenanceMessageGoogle", "점검 중입니다"}}, {}, "Maintenance"},
      {"capital True", {{"MaintenanceGoogle", "True"}}, {}, nullptr},
      {"maintenance before lock", {{"MaintenanceGoogle", "true"}}, {"Lock"}, "Maintenance"},
      {"lock", {}, {"Lock"}, "lock"},
      {"too old", {{"AppVersionGoogle", "99.0"}}, {}, "PopupVersion"},
      {"version unreadable", {{"AppVersionGoogle", "soon"}}, {}, nullptr},
      {"version empty", {{"AppVersionGoogle", ""}}, {}, nullptr},
      {"being deleted", {}, {"DeletedPlayerData"}, "deleted"},
  };
  for (const auto& c : cases) {
    // Removes what the case before left behind, so a row is tested with its own flags alone. This
    // goes through the previous run's server, which is still up; the new run finds the result in
    // the same database.
    for (const char* key : {"MaintenanceGoogle", "MaintenanceMessageGoogle", "AppVersionGoogle"}) Server().SetTitleData(key, std::nullopt);
    Server().UpdateUserData(player, {}, {"Lock", "DeletedPlayerData"}, "Private", 0, 1 << 24);
    for (auto [k, v] : c.titleData) Server().SetTitleData(k, std::string(v));
    for (const char* k : c.userKeys) SetUserData(player, k, "1");
    // Opened before the run so that it catches warnings from the very start, and ended before the
    // lines are counted.
    engine::LogCapture log;
    StartRun();
    // Stopping is the absence of entry: 720 frames, 12 seconds of game time, pass without the game
    // opening. A case that gets in ends the wait early.
    bool stopped = RunUntil([] { return InGame(); }, 60 * 12) == false;
    log.End(engine::LogCapture::AtEnd::Drop);
    EXPECT_EQ(stopped, c.stop != nullptr) << c.what << ": " << Debug();
    // A stop leaves its text once in the log as a warning, so an operator sees why a start ended there.
    const std::string stop = c.stop ? c.stop : "";
    // Two title entries mean the operator gave a message of his own, which the log then repeats.
    // Without one the log has a built-in sentence, while the popup's text stays empty.
    const std::string stopText = stop == "Maintenance"    ? (c.titleData.size() > 1 ? "점검 중입니다" : "The game is under maintenance.")
                                 : stop == "PopupVersion" ? "This app version is too old to enter: update it."
                                 : stop == "lock"         ? "긴급정검으로 5분후 재접속 부탁드립니다."
                                 : stop.empty()           ? ""
                                                          : "The linked account is currently being deleted.";
    size_t warnings = 0;
    for (const engine::LogLine& line : log.lines()) warnings += line.level == engine::LogLevel::Warning && !stopText.empty() && line.text == stopText;
    // Exactly one: a gate that warned again each frame would fail here as surely as a silent one.
    EXPECT_EQ(warnings, stopText.empty() ? 0u : 1u) << c.what;
    if (!c.stop) continue;
    if (stop == "Maintenance") {
      auto* popup = engine::FindObjectOfType<Maintenance>();
      ASSERT_TRUE(popup) << c.what;
      EXPECT_EQ(popup->descTmp->text(), c.titleData.size() > 1 ? "점검 중입니다" : "") << c.what;
    } else if (stop == "PopupVersion") {
      EXPECT_TRUE(engine::FindObjectOfType<PopupVersion>()) << c.what;
    } else if (stop == "lock") {
      // The label's text starts with a line break and a space that the logged text lacks, so the
      // two are compared separately.
      EXPECT_EQ(Debug(), "\n 긴급정검으로 5분후 재접속 부탁드립니다.") << c.what;
    } else {
      EXPECT_EQ(DownVal(), "The linked account is currently being deleted.") << c.what;
    }
  }
}

// ---- restores

TEST_F(TitleSceneTest, AFirstStartOnANewDeviceRestoresTheAccountsSave) {
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  const std::string player = Player();
  // The two literals join into one JSON text with two preferences: one that has to arrive and a
  // "Token" that has to be left out.
  SetUserData(player, "GameData", R"({"ObscuredPrefs":{"Restored":{"value":"42","type":"Int"},)"
                                  R"("Token":{"value":"stolen","type":"String"}}})");
  ObscuredPrefsManager::DeleteKey(KeyUtil::CurrentGuidKey);  // as on a new device with the same guest
  engine::PlayerPrefs::SetString("Token", "mine");
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  // Searching backwards from position 0 can match only there, so this asks whether the text begins
  // with the words.
  EXPECT_EQ(Debug().rfind("Data Load..", 0), 0u) << Debug();
  EXPECT_NE(Debug().find("\nLoad Complete"), std::string::npos) << Debug();
  // The save holds the number as the text "42" with the type "Int", and it comes back as an
  // integer.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Restored"), 42);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Token"), "mine");  // credentials never come from a save
  EXPECT_TRUE(ObscuredPrefsManager::HasKey(KeyUtil::CurrentGuidKey));
}

TEST_F(TitleSceneTest, TheOperatorsRestoreFlagShowsTheRestoreLines) {
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  SetUserData(Player(), "AdminLoad", "");
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  const std::string debug = Debug();
  // The later searches start from this position, so they check the order as well: the dots and the
  // completion have to follow the first restore line.
  auto at = debug.find("Restoring account");
  ASSERT_NE(at, std::string::npos) << debug;
  EXPECT_NE(debug.find("Restoring account..", at), std::string::npos) << debug;  // a dot a frame
  EXPECT_NE(debug.find("Recovery complete.", at), std::string::npos) << debug;
}

// ---- refusals

TEST_F(TitleSceneTest, ARefusedNicknameGetsItsLineAndStaysEditable) {
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  const std::string taken = PlayFabLogin::Instance()->DisplayID();
  // Only the preferences go. The server's database in the same folder keeps the first guest, and
  // with it the taken name.
  engine::PlayerPrefs::DeleteAll();  // a second device: its own guest
  StartRun(/*autoplay=*/false);
  ASSERT_TRUE(RunUntil([] { return Startup() && Startup()->termsAndConditions->activeSelf(); }));
  Startup()->termsAndConditions->GetComponent<TermsAndConditions>()->AgreeAllAndClose();
  ASSERT_TRUE(RunUntil([] { return Startup()->selectLoginGo->activeSelf(); }));
  PlayFabLogin::Instance()->NonMemberLogin();
  NicknameManager* nickname = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (nickname = engine::FindObjectOfType<NicknameManager>()) != nullptr; }));
  // One row for each kind of refusal: a space inside the name, a name another player holds, and a
  // reserved word.
  struct Case {
    std::string name;
    const char* line;
  } cases[] = {{"고 양이", "닉네임은 한글 또는 영어로, 공백 없이 8자 이하만 가능합니다."},
               {taken, "이미 사용 중인 닉네임입니다."},
               {"Admin", "사용할 수 없는 닉네임입니다."}};
  for (const auto& c : cases) {
    nickname->nicknameInputField->SetText(c.name);
    nickname->CheckAndRegisterNickname();
    // Each expected line differs from the one before, so a text left over from the previous case
    // cannot end the wait. The limit is 120 frames, two seconds.
    ASSERT_TRUE(RunUntil([&] { return nickname->resultText->text() == c.line; }, 120)) << c.name << ": " << nickname->resultText->text();
    EXPECT_TRUE(nickname->nicknameInputField->gameObject()->activeSelf());
    EXPECT_FALSE(nickname->IsNicknameRegistered());
  }
  // The same popup has to accept a good name after three refusals, which shows that no refusal
  // leaves it locked.
  nickname->nicknameInputField->SetText("둘째");
  nickname->CheckAndRegisterNickname();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
}

TEST_F(TitleSceneTest, ACorruptCachedFileIsCountedAgainAndFetchedAgain) {
  StartRun();
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  // A downloaded picture only the game scene shows (the title's own pictures ship with the program), so
  // nothing loads the broken file before the check.
  fs::path logo;
  // Searched by file name, so the test does not depend on how the cache lays out its folders.
  for (const auto& entry : fs::recursive_directory_iterator(dir_ / "content"))
    if (entry.path().filename() == "boss_troll.png") logo = entry.path();
  ASSERT_FALSE(logo.empty());
  // Leaves 13 bytes in place of the picture; the file still exists, so its name alone would not
  // give the damage away.
  std::ofstream(logo, std::ios::binary | std::ios::trunc) << "not a picture";
  // With autoplay off the download button stays up until the test has read the size beside it.
  StartRun(/*autoplay=*/false);
  ASSERT_TRUE(RunUntil([] { return Startup() && Startup()->downLoadBtn->activeSelf(); })) << DownVal();
  EXPECT_NE(Startup()->sizeInfoText->text(), "patchSize: 0");
  engine::EventSystem::Click(*Startup()->downLoadBtn->GetComponent<engine::Button>());
  ASSERT_TRUE(RunUntil(&InGame)) << Debug();
  // More than 1000 bytes cannot be the 13 written above, so the file was really fetched again.
  EXPECT_GT(fs::file_size(logo), 1000u);
}

// ---- unreachable server

TEST_F(TitleSceneTest, ADeadServerShowsTheFailureAndTheButtonAsARetry) {
  // Loopback with a port where nothing is expected to listen, so the failure needs no outside
  // network.
  StartRun(/*autoplay=*/false, "http://127.0.0.1:9");
  // The limit is 2400 frames, 40 seconds of game time, to leave room for the connection attempts
  // to be given up.
  ASSERT_TRUE(RunUntil([] { return Startup() && Startup()->downLoadBtn->activeSelf(); }, 60 * 40));
  EXPECT_EQ(DownVal(), "DataFile Failed");
  EXPECT_FALSE(Startup()->updateFilesComplete);
  EXPECT_EQ(StartupManager::failedServerTries, 1);
  Startup()->Button_DownLoad();
  // The count is awaited together with the button: the button alone could be the one from the
  // first failure, while a count of 2 proves that a second attempt ran and failed.
  ASSERT_TRUE(RunUntil([] { return StartupManager::failedServerTries == 2 && Startup()->downLoadBtn->activeSelf(); }, 60 * 40));
  EXPECT_FALSE(InGame());
}

}  // namespace
