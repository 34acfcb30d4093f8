/*
 * Brings the title scene from a cold start to the game scene with coroutines that run side by side
 * and meet through flags rather than by calling one another. The content chain loads the catalogue
 * and sets hasCatalog_, which releases the pictures, then measures or downloads the missing bytes
 * and sets updateFilesComplete, which releases IeLogin. IeLogin then waits for PlayFabLogin's ids,
 * restores the save and starts GameScene, where the first gate that answers true ends the start. A
 * failed catalogue or download leads back to the download button, whose click re-enters the
 * content chain.
 */
#include "server/StartupManager.h"

// Sections: creation, language, content, login and restore, gates, texts.

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>

#include "engine/assets/AssetSystem.h"
#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UiSystem.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/KeyUtil.h"
#include "foundation/LoadingManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabClientAPI.h"
#include "server/GameDataSyncManager.h"
#include "server/PlayFabLinkUtil.h"
#include "server/PlayFabLogin.h"
#include "server/ServerAnswer.h"
#include "server/TitlePanels.h"
#include "ui/LocalizationManager.h"

using namespace PlayFab;

namespace {
// A GUID in its 36-character hyphenated form.
std::string NewGuid() {
  // The cuts at 8, 12, 16 and 20 turn the 32 hex digits into groups of 8-4-4-4-12; with four
  // hyphens that makes 36 characters.
  std::string h = engine::RandomHex(16);
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

// The lock line's fade: a text's colour as a tween target.
class TextFade : public engine::Component, public engine::IColorTarget {
 public:
  engine::Ref<engine::Graphic> graphic;
  // White stands in once the text is gone, so a tween that still runs reads a valid colour;
  // SetColor then does nothing.
  engine::Color GetColor() const override { return graphic ? graphic->color() : engine::Color::white(); }
  void SetColor(engine::Color c) override {
    if (engine::Graphic* g = graphic.get()) g->SetColor(c);
  }
};

// Looked up at each use and possibly null, which is why the waits below test it before they ask it
// anything.
const PlayFabLogin* Login() { return PlayFabLogin::Instance(); }

// What the login asks of the start-up: the title's start-up, as Instance finds it.
[[maybe_unused]] const bool kServesTheLogin =
    (PlayFabLogin::titleStartup = []() -> LoginScreen* { return StartupManager::Instance(); }, true);
}  // namespace

// ---- creation

void StartupManager::Awake() {
  Singleton<StartupManager>::Awake();
  if (engine::Text* size = sizeInfoText.get()) size->SetText("");
  // CheckUpdateFiles brings the download button back when bytes or the catalogue are missing; the
  // login reaches selectLoginGo through LoginChoice().
  for (auto* hidden : {&downLoadBtn, &gameStartBtn, &selectLoginGo})
    if (engine::GameObject* go = hidden->get()) go->SetActive(false);
}

// The order of these calls carries no dependency: ShowPicture, CheckRemotePath and IeLogin wait on
// the flags that IeContentStartup and the download set.
void StartupManager::Start() {
  StartCoroutine(LocaleInit(), "LocaleInit");
  StartCoroutine(ShowPicture("ui_title_background", titleArt), "ShowTitleArt");
  SetDownVal("Checking and downloading game bundles…");
  StartCoroutine(CheckRemotePath(), "CheckRemotePath");
  StartCoroutine(IeContentStartup(), "IeContentStartup");
  StartCoroutine(IeLogin(), "IeLogin");
}

void StartupManager::SetDownVal(const std::string& text) {
  if (engine::Text* line = downValText.get()) line->SetText(text);
}
void StartupManager::LogStop(const std::string& text) { engine::Log::Warning(text); }
// Adds no line break of its own: callers put "\n" in front for a new line, and the restore's dots
// in IeLogin leave it out to stay on one line.
void StartupManager::AppendDebug(const std::string& text) {
  if (engine::Text* debug = debugTmp.get()) debug->SetText(debug->text() + text);
}
void StartupManager::SetDebug(const std::string& text) {
  if (engine::Text* debug = debugTmp.get()) debug->SetText(text);
}

// ---- language

std::optional<LanguageType> StartupManager::TitleLanguage() {
  if (auto run = LocalizationManager::RunOverride()) return run;  // --lang chooses this run's language
  // With nothing saved the device decides, so a title text asked for before LocaleInit has stored
  // a choice still gets a language.
  if (!ObscuredPrefsManager::HasKey(KeyUtil::LocaleKey)) return LocalizationManager::DeviceLanguage();
  std::string saved = ObscuredPrefsManager::Get<std::string>(KeyUtil::LocaleKey, "Ko");
  // Folding the case lets "Ko", "KO" and "ko" all match. The unsigned char parameter matters
  // because std::tolower is undefined for negative values.
  std::transform(saved.begin(), saved.end(), saved.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (saved == "ko") return LanguageType::Ko;
  if (saved == "en") return LanguageType::En;
  // A saved "fr" ends here: LocaleInit then leaves the logo alone, and TitleText falls back to
  // Korean because an empty optional does not equal En.
  return std::nullopt;
}

std::string StartupManager::TitleText(const std::string& ko, const std::string& en) {
  return TitleLanguage() == LanguageType::En ? en : ko;
}

engine::Routine StartupManager::LocaleInit() {
  // Stores the device's choice, not a run's override, so the override leaves no trace in the saved
  // key. A device language other than Korean is stored as "En".
  if (!ObscuredPrefsManager::HasKey(KeyUtil::LocaleKey))
    ObscuredPrefsManager::Set(KeyUtil::LocaleKey,
                              LocalizationManager::DeviceLanguage() == LanguageType::Ko ? "Ko" : "En");
  const std::optional<LanguageType> language = TitleLanguage();
  if (!language) {
    engine::Log::Warning("Locale \"" + ObscuredPrefsManager::Get<std::string>(KeyUtil::LocaleKey, "Ko") +
                         "\" is not a language; the logo stays");
    co_return;
  }
  const std::string logo = *language == LanguageType::Ko ? "ui_game_logo2" : "ui_game_logo_En";
  auto show = ShowPicture(logo, logoImage);
  co_await show;
}

// Address and image come by value: the coroutine keeps its own copies across the waits, when the
// caller's string may be gone.
engine::Routine StartupManager::ShowPicture(std::string address, engine::Ref<engine::Image> image) {
  engine::AssetSystem* assets = engine::AssetSystem::current();
  if (!assets) {
    engine::Log::Error("the picture " + address + " cannot load: no asset system");
    co_return;
  }
  // The catalogue arrives with the content step.
  co_await engine::WaitUntil(+[] {
    // The instance is looked up again at each poll instead of being captured, so the wait holds no
    // pointer to a manager that may have been destroyed.
    const StartupManager* self = StartupManager::Instance();
    return self && self->hasCatalog();
  });
  auto load = assets->LoadAsync<engine::SpriteAsset>(address);
  co_await load;
  if (!load->succeeded() || !load->asset()) {
    engine::Log::Error("the picture " + address + " did not load");
    co_return;
  }
  // SetSprite below names the picture by its address, so the file has to be registered under that
  // same name first.
  engine::UiSystem::Get().renderer().sprites().Register(address, load->asset()->file.string());
  // The image is resolved again after the load because it may have gone meanwhile. Its object is
  // switched on last, when sprite and colour are already set.
  if (engine::Image* target = image.get()) {
    target->SetSprite(address);
    target->SetColor(engine::Color::white());
    target->gameObject()->SetActive(true);
  }
}

// ---- content

std::string StartupManager::CatalogAddress() const {
  // Any other platform, the default "Linux" included, gets an empty folder name.
  const char* folder = platform == "Android" ? "Android" : platform == "IPhonePlayer" ? "iOS" : "";
  return engine::RemoteCatalogAddress(remoteBaseAddress, folder, engine::Application::version());
}

engine::Routine StartupManager::CheckRemotePath() {
  engine::AssetSystem* assets = engine::AssetSystem::current();
  // Three outcomes end this wait. The button counts because CheckUpdateFiles shows it when the
  // catalogue failed, and neither flag would turn true then.
  auto ready = engine::WaitUntil([this] { return hasCatalog_ || updateFilesComplete || downLoadBtn->activeSelf(); });
  co_await ready;
  std::vector<std::string> addresses;
  // Diagnosis only: a label without addresses adds a debug line and stops nothing.
  if (!assets || !assets->Locations(artLabel, addresses) || addresses.empty())
    AppendDebug("\nResource path not found in RemoteLoadPath.");
}

// The check runs even when InitCatalog failed, since it is the check that turns a missing
// catalogue into a retry. Button_DownLoad starts this same pair again.
engine::Routine StartupManager::IeContentStartup() {
  auto init = InitCatalog();
  co_await init;
  auto check = CheckUpdateFiles();
  co_await check;
}

engine::Routine StartupManager::InitCatalog() {
  SetDownVal("DataFile init...");
  engine::AssetSystem* assets = engine::AssetSystem::current();
  if (!assets) {
    SetDownVal("DataFile Failed");
    co_return;
  }
  assets->DropCatalogs();
  // Lowered together with the drop, so pictures that have not begun loading wait for the new
  // catalogue.
  hasCatalog_ = false;
  auto load = assets->LoadCatalog(CatalogAddress());
  co_await load;
  if (!load->succeeded()) {
    engine::Log::Error("the content catalogue did not load: " + load->error());
    ++failedServerTries;
    // Released after the error text has been read; the success path below releases the handle as
    // well.
    assets->Release(load);
    co_return;
  }
  hasCatalog_ = true;
  SetDownVal("Content system initialised successfully.");
  assets->Release(load);
  // Keeps the message on screen for a second before CheckUpdateFiles can overwrite it. The
  // pictures need not wait for this, as hasCatalog_ is already true.
  co_await engine::WaitForSeconds(1.0f);
}

// Leaves the scene in one of two states: updateFilesComplete is true and IeLogin goes on, or the
// download button is showing and the next step is the player's click.
engine::Routine StartupManager::CheckUpdateFiles() {
  // Reset first, because this also runs after a failed download and must not leave an earlier
  // result standing.
  updateFilesComplete = false;
  patchSize = 0;
  engine::AssetSystem* assets = engine::AssetSystem::current();
  // No catalogue means nothing is known to be up to date: the button becomes a retry.
  if (!assets || !assets->hasCatalog()) {
    SetDownVal("DataFile Failed");
    if (engine::GameObject* button = downLoadBtn.get()) button->SetActive(true);
    co_return;
  }
  std::vector<std::string> labels;
  for (const std::string& label : {artLabel, soundLabel})
    if (!label.empty()) labels.push_back(label);
  // With both labels blank there is nothing to measure, so the content counts as complete after a
  // second.
  if (labels.empty()) {
    if (engine::Text* size = sizeInfoText.get()) size->SetText("patchSize: 0");
    SetDownVal("100%");
    if (engine::Slider* bar = downSlider.get()) bar->SetValueWithoutNotify(1);
    co_await engine::WaitForSeconds(1.0f);
    updateFilesComplete = true;
    co_return;
  }
  std::vector<std::string> located;
  for (const std::string& label : labels) {
    std::vector<std::string> addresses;
    // A label the catalogue does not know is left out of the size query with a warning, and the
    // other label is still checked.
    if (assets->Locations(label, addresses)) located.push_back(label);
    else engine::Log::Warning("[CheckUpdateFiles] Failed to load locations for label: " + label);
  }
  if (!located.empty()) {
    // The size of the labels' distinct files: a file reached through both counts once.
    auto size = assets->GetDownloadSizeAsync(located);
    co_await size;
    if (size->succeeded()) patchSize = size->bytes();
    assets->Release(size);
  }
  // updateFilesComplete stays false on this path, which holds IeLogin back until PatchFiles sets
  // it.
  if (patchSize > 0) {
    if (engine::Text* line = sizeInfoText.get()) line->SetText("patchSize: " + GetFileSize(patchSize));
    if (engine::GameObject* button = downLoadBtn.get()) button->SetActive(true);
    co_return;
  }
  SetDownVal("100%");
  if (engine::Slider* bar = downSlider.get()) bar->SetValueWithoutNotify(1);
  // The full bar stays visible for two seconds before the flag lets the login go on.
  co_await engine::WaitForSeconds(2.0f);
  updateFilesComplete = true;
}

void StartupManager::Button_DownLoad() {
  // Hidden before any work starts, so a second click cannot launch a second download beside the
  // first.
  if (engine::GameObject* button = downLoadBtn.get()) button->SetActive(false);
  // Without a catalogue there is nothing to download from, so the whole content sequence runs
  // again instead.
  if (!hasCatalog_) StartCoroutine(IeContentStartup(), "IeContentStartup");
  else StartCoroutine(ClearCacheAndPatchFiles(), "ClearCacheAndPatchFiles");
}

engine::Routine StartupManager::ClearCacheAndPatchFiles() {
  SetDownVal("Clearing existing cache…");
  engine::AssetSystem* assets = engine::AssetSystem::current();
  if (!assets) co_return;
  // A cache that could not be cleared is reported and does not stop the download.
  AppendDebug(assets->ClearCache() ? "\nCache cleared successfully." : "\nFailed to clear cache or no cache to clear.");
  assets->DropCatalogs();
  hasCatalog_ = false;
  auto load = assets->LoadCatalog(CatalogAddress());
  co_await load;
  // The result is copied out before the release, so the handle is not touched afterwards.
  const bool loaded = load->succeeded();
  assets->Release(load);
  if (!loaded) {
    ++failedServerTries;
    // The catalogues were dropped above, so this check takes its no-catalogue path. hasCatalog_ is
    // false too, and the next click therefore goes through IeContentStartup.
    auto check = CheckUpdateFiles();  // shows the retry
    co_await check;
    co_return;
  }
  hasCatalog_ = true;
  co_await engine::WaitForSeconds(0.5f);
  SetDownVal("Downloading updates…");
  auto patch = PatchFiles();
  co_await patch;
}

// Expects a loaded catalogue and an asset system, both of which ClearCacheAndPatchFiles has
// checked. Ends by setting updateFilesComplete or by handing over to CheckUpdateFiles.
engine::Routine StartupManager::PatchFiles() {
  engine::AssetSystem* assets = engine::AssetSystem::current();
  std::vector<std::string> labels = {artLabel, soundLabel};
  patchMap.clear();
  patchSize = 0;
  for (const std::string& label : labels) {
    // Measured label by label, to go with the one download per label below; a file under both
    // labels therefore counts twice here, unlike in CheckUpdateFiles.
    auto size = assets->GetDownloadSizeAsync({label});
    co_await size;
    if (size->succeeded()) patchSize += size->bytes();
    assets->Release(size);
  }
  // Nothing to fetch means done. The return also keeps zero out of the division that gives the
  // progress ratio.
  if (patchSize <= 0) {
    updateFilesComplete = true;
    co_return;
  }
  std::vector<std::shared_ptr<engine::DownloadOperation>> handles;
  for (const std::string& label : labels) {
    // Both downloads are started before the display loop, which only watches them.
    handles.push_back(assets->Download({label}));
    patchMap[label] = 0;
  }
  // The progress display, once a frame.
  const double start = engine::Time::unscaledTimeAsDouble();
  for (;;) {
    int64_t downloaded = 0;
    bool allDone = true;
    for (const auto& h : handles) {
      // The product is formed in double because a float holds whole numbers exactly only up to
      // 16777216, far below a usual download size.
      downloaded += static_cast<int64_t>(static_cast<double>(h->progress()) * static_cast<double>(h->totalBytes()));
      allDone = allDone && h->isDone();
    }
    engine::Slider* bar = downSlider.get();
    // Done does not mean succeeded: the loop ends here either way, and the handles are asked for
    // their success afterwards.
    if (allDone) {
      if (bar) bar->SetValueWithoutNotify(1);
      SetDownVal("100 %");
      break;
    }
    // Example: 10,000,000 bytes at 0.5 and 2,000,000 at 1.0 give 7,000,000 of 12,000,000, a ratio
    // of 0.583, shown as "58 %" because the cast cuts the fraction. After 2 s the speed reads
    // "3.34 MB/s".
    const float ratio = std::clamp(static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(patchSize)), 0.0f, 1.0f);
    if (bar) bar->SetValueWithoutNotify(ratio);
    // The floor of 0.1 s keeps the first frame from dividing by zero. Unscaled time keeps counting
    // even when the game's time scale is 0.
    const double elapsed = std::max(engine::Time::unscaledTimeAsDouble() - start, 0.1);
    SetDownVal(engine::Format("{0} %", static_cast<int>(ratio * 100)) + " / " +
               GetSpeedText(static_cast<float>(static_cast<double>(downloaded) / elapsed)));
    co_await engine::WaitForNextFrame{};
  }
  bool failed = false;
  for (const auto& h : handles) {
    engine::Log::Info((h->succeeded() ? "[PatchFiles] Download 완료: " : "[PatchFiles] Download 실패: ") + h->name());
    // The flag only accumulates, so the loop goes on after a failure and still logs and releases
    // the remaining handles.
    failed = failed || !h->succeeded();
    assets->Release(h);
  }
  // Bytes still missing bring the button back instead of a game without its content.
  if (failed) {
    auto check = CheckUpdateFiles();
    co_await check;
    co_return;
  }
  updateFilesComplete = true;
}

// ---- login and restore

engine::Routine StartupManager::IeLogin() {
  // Content comes first: no save is restored and no gate is asked before updateFilesComplete.
  co_await engine::WaitUntil(+[] {
    const StartupManager* self = StartupManager::Instance();
    return self && self->updateFilesComplete;
  });
  co_await engine::WaitUntil(+[] { return Login() && Login()->IsLoggedIn(); });
  // Waited for separately from the login itself, since HasUserDataKey puts the PlayFab id into its
  // request.
  co_await engine::WaitUntil(+[] { return Login() && !Login()->DisplayID().empty() && !Login()->PlayFabID().empty(); });
  GameDataSyncManager* sync = GameDataSyncManager::Instance();
  // The restore applies and removes the operator's flags itself, so each lands once.
  if (!ObscuredPrefsManager::HasKey(KeyUtil::CurrentGuidKey)) {
    // A missing key marks a device whose progress must come from the server: a first start, or one
    // after SystemManager deleted the key on a login elsewhere. Writing it now sends the next
    // start to the other branch.
    ObscuredPrefsManager::Set(KeyUtil::CurrentGuidKey, NewGuid());
    SetDebug("Data Load..");
    sync->Load();
    // WaitWhile ends at once while the flag is still false, so Load gets a second to raise it
    // before the first look.
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitWhile(+[] { return GameDataSync::IsGameDataSync; });
    AppendDebug("\nLoad Complete");
  } else {
    auto check = sync->CheckRestoreAtStart();
    co_await check;
  }
  // Shared between this coroutine and the callback, so the callback's target exists however long
  // the answer takes. The value is read after the await, when the callback has run.
  auto deleted = std::make_shared<bool>(false);
  auto deleteCheck = CheckDeleteAccount([deleted](bool d) { *deleted = d; });
  co_await deleteCheck;
  if (*deleted) {
    SetDownVal("The linked account is currently being deleted.");
    LogStop("The linked account is currently being deleted.");
    co_return;
  }
  // A sync may still be running after the deletion check; the game scene must not open on
  // half-restored data.
  if (GameDataSync::IsGameDataSync) {
    AppendDebug("Restoring account");
    while (GameDataSync::IsGameDataSync) {
      AppendDebug(".");
      co_await engine::WaitForNextFrame{};
    }
    AppendDebug("Recovery complete.");
    co_await engine::WaitForSeconds(2.0f);
  }
  // Only starts the GameScene routine and does not wait for it, so the key written next records
  // that login and restore are through, not that the gates let the player in.
  GameStart();
  engine::PlayerPrefs::SetString(kLoginKey, "true");
}

// ---- gates

void StartupManager::GameStart() { StartCoroutine(GameScene(), "GameScene"); }

// Everything but "IPhonePlayer" reads the google key, the default "Linux" included.
std::string StartupManager::TitleDataKey(const std::string& google, const std::string& apple) const {
  return platform == "IPhonePlayer" ? apple : google;
}

engine::Routine StartupManager::GameScene() {
  auto result = std::make_shared<bool>(false);
  // The three gates share this callback and its bool. That works because they run one after
  // another and each check calls done once, overwriting the previous answer.
  auto store = [result](bool b) { *result = b; };

  auto maintenance = CheckMaintenanceBeforeLogin(store);
  co_await maintenance;
  if (*result) {
    // Canvas and popup factory are copied instead of capturing this: the routine runs on
    // CoroutineRunner, and its text may arrive when this manager is gone.
    engine::Ref<engine::Transform> parent = canvas;
    auto make = maintenancePopup;
    CoroutineRunner::Instance()->RunCoroutine(PlayFabLoginData().CheckMaintenanceDesc([parent, make](const std::string& text) {
      engine::Transform* under = parent.get();
      if (!under) return engine::Log::Error("Canvas를 찾을 수 없습니다.");
      engine::GameObject* popup = make ? make(under) : nullptr;
      Maintenance* panel = popup ? popup->GetComponent<Maintenance>() : nullptr;
      // Logged before the panel is tested, so the reason shows in the log even if the popup has no
      // Maintenance component.
      LogStop(text.empty() ? std::string("The game is under maintenance.") : text);
      if (!panel) return engine::Log::Error("Maintenance 컴포넌트를 찾을 수 없습니다.");
      panel->Init(text);
    }));
    co_return;
  }

  auto lock = CheckLockAccount(store);
  co_await lock;
  if (*result) {
    SetDebug("\n 긴급정검으로 5분후 재접속 부탁드립니다.");
    LogStop("긴급정검으로 5분후 재접속 부탁드립니다.");
    if (engine::Text* debug = debugTmp.get()) {
      TextFade* fade = debug->gameObject()->AddComponent<TextFade>();
      fade->graphic = debug;
      // Half a second down to transparent and half a second back, repeated without end: one blink
      // a second. The tween's target sits on the text's own object.
      engine::DOFade(*fade, 0, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
    co_return;
  }

  auto version = CheckVersionBeforeLogin(store);
  co_await version;
  if (*result) {
    LogStop("This app version is too old to enter: update it.");
    // The factory is tested along with the canvas because calling an empty std::function throws.
    if (engine::Transform* under = canvas.get(); under && versionPopup) versionPopup(under);
    else engine::Log::Error("Canvas를 찾을 수 없습니다.");
    co_return;
  }
  // Reached only when all three gates have answered false.
  LoadingManager::LoadScene(nextSceneName);
}

namespace {
// One title-data value (found false when absent); an error is logged and reads as absent.
engine::Routine TitleDataValue(std::string key, std::function<void(bool found, const std::string& value)> done) {
  auto answer = ServerAnswer<GetTitleDataResult>::Make();
  // The request names no keys, so the title data comes back whole and the key is looked up in it
  // below.
  PlayFabClientAPI::GetTitleData({}, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  if (!answer->ok()) {
    engine::Log::Error("TitleData 불러오기 실패: " + answer->error.ErrorMessage);
    done(false, "");
    co_return;
  }
  auto it = answer->result->Data.find(key);
  // Found is passed apart from the value, so a caller can tell a key stored empty from one that is
  // absent.
  const bool found = it != answer->result->Data.end();
  done(found, found ? it->second : std::string());
}
}  // namespace

engine::Routine StartupManager::CheckMaintenanceBeforeLogin(std::function<void(bool)> done) {
  // The comparison is exact: "true" stops the start, "True" does not.
  return TitleDataValue(TitleDataKey(KeyUtil::IsUnderMaintenance_googleKey, KeyUtil::IsUnderMaintenance_appleKey),
                        [done](bool found, const std::string& value) { done(found && value == "true"); });
}

engine::Routine StartupManager::CheckVersionBeforeLogin(std::function<void(bool)> done) {
  return TitleDataValue(TitleDataKey(KeyUtil::AppVersion_googleKey, KeyUtil::AppVersion_appleKey),
                        [done](bool found, const std::string& required) {
                          // An absent or blank minimum sets no limit. A text such as "1.x" gives
                          // nullopt below, which is logged and counts as not lower.
                          if (!found || required.empty()) return done(false);
                          auto lower = IsVersionLower(engine::Application::version(), required);
                          if (!lower)
                            engine::Log::Warning("the lowest app version \"" + required +
                                                 "\" does not read as a version; entry allowed");
                          done(lower.value_or(false));
                        });
}

namespace {
// Whether the player's user data holds a key (any value); false on an error.
engine::Routine HasUserDataKey(std::string key, std::function<void(bool)> done) {
  auto answer = ServerAnswer<GetUserDataResult>::Make();
  GetUserDataRequest request;
  if (const PlayFabLogin* login = Login()) request.PlayFabId = login->PlayFabID();
  PlayFabClientAPI::GetUserData(request, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  // ok() has to come first: after an error the optional is empty and must not be dereferenced.
  done(answer->ok() && answer->result->Data.contains(key));
}
}  // namespace

// The key's presence is the lock, so unlocking means removing the key; changing its value has no
// effect.
engine::Routine StartupManager::CheckLockAccount(std::function<void(bool)> done) {
  return HasUserDataKey(KeyUtil::PlayerLockKey, std::move(done));
}
engine::Routine StartupManager::CheckDeleteAccount(std::function<void(bool)> done) {
  return HasUserDataKey(KeyUtil::DeletedPlayerKey, std::move(done));
}

// ---- texts

std::string StartupManager::GetFileSize(int64_t bytes) {
  if (bytes < 0) return "0 Bytes";
  if (bytes < 1024) return std::to_string(bytes) + " Bytes";
  const double b = static_cast<double>(bytes);
  // The pattern drops trailing zeros: 1536 bytes read "1.5 KB", and exactly 1048576 skip this line
  // and read "1 MB".
  if (bytes < 1048576) return engine::Format("{0:0.##} KB", b / 1024);
  if (bytes < 1073741824) return engine::Format("{0:0.##} MB", b / 1048576);
  return engine::Format("{0:0.##} GB", b / 1073741824);
}

std::string StartupManager::GetSpeedText(float bytesPerSecond) {
  const double v = bytesPerSecond;
  // Two decimals are kept here, unlike in GetFileSize: 1536 reads "1.50 KB/s", while 500 falls
  // through to "500 B/s".
  if (v >= 1048576) return engine::Format("{0:0.00} MB/s", v / 1048576);
  if (v >= 1024) return engine::Format("{0:0.00} KB/s", v / 1024);
  return engine::Format("{0:0} B/s", v);
}

std::optional<bool> StartupManager::IsVersionLower(const std::string& app, const std::string& required) {
  auto parse = [](const std::string& text) -> std::optional<std::vector<long>> {
    std::vector<long> fields;
    std::string part;
    std::stringstream in(text);
    while (std::getline(in, part, '.')) {
      // Digits only, so signs and spaces are refused. Nine digits at most keep the value within
      // 999999999, which std::stol can return even where long has 32 bits.
      if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      fields.push_back(std::stol(part));
    }
    // std::getline yields no empty last part for "1.2.", so the trailing dot is tested by itself.
    if (text.empty() || text.back() == '.' || fields.size() < 2 || fields.size() > 4) return std::nullopt;
    return fields;
  };
  auto a = parse(app), r = parse(required);
  if (!a || !r) return std::nullopt;
  // A missing build or revision counts as lower than any present one.
  for (size_t i = 0; i < std::max(a->size(), r->size()); ++i) {
    // Fields compare as numbers, so "1.2.9" is lower than "1.2.10". A missing field becomes -1, so
    // "1.2" is lower than "1.2.0".
    const long x = i < a->size() ? (*a)[i] : -1, y = i < r->size() ? (*r)[i] : -1;
    if (x != y) return x < y;
  }
  // Equal versions are not lower, so the required version itself may enter.
  return false;
}
