#pragma once
// The title scene's manager: brings a cold start to the game scene. Side by side it picks the language
// (and the logo), brings the content up to date (the catalogue, the missing bytes of "Art" and "Sound",
// the download button, the download with progress and speed) and waits for the login; then it restores
// the save on a first start or when an operator asks, refuses an account being deleted, and passes the
// maintenance, lock and version gates before it opens "Game" through "Loading".
//
// Sections: screen, content, login and restore, gates, texts.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"
#include "server/PlayFabLogin.h"
#include "ui/LanguageType.h"

class StartupManager : public Singleton<StartupManager>, public LoginScreen {
 public:
  static constexpr const char* kLoginKey = "Login";
  static inline std::string remoteBaseAddress;  // content base address ending in "/" (a setting of the build)
  static inline std::string platform = "Linux"; // "Android" / "IPhonePlayer" choose the platform folder and keys
  // Failed tries to reach the server (a catalogue that cannot load, a login without answer); a headless run
  // gives up after a few. The login's count, which it keeps below the start-up.
  static inline int& failedServerTries = PlayFabLogin::failedServerTries;

  // ---- screen
  std::string nextSceneName = "Game";
  engine::Ref<engine::Slider> downSlider;
  engine::Ref<engine::Text> sizeInfoText;
  engine::Ref<engine::Text> downValText;
  engine::Ref<engine::Text> debugTmp;
  std::string artLabel = "Art";
  std::string soundLabel = "Sound";
  int64_t patchSize = 0;
  std::map<std::string, int64_t> patchMap;
  engine::Ref<engine::GameObject> downLoadBtn;
  engine::Ref<engine::GameObject> gameStartBtn;
  engine::Ref<engine::GameObject> selectLoginGo;
  engine::Ref<engine::GameObject> termsAndConditions;
  engine::Ref<engine::Image> logoImage;
  engine::Ref<engine::Image> titleArt;  // the title's picture behind everything
  engine::Ref<engine::Transform> canvas;
  std::function<engine::GameObject*(engine::Transform*)> maintenancePopup;  // the two popup templates
  std::function<engine::GameObject*(engine::Transform*)> versionPopup;
  bool updateFilesComplete = false;

  void Awake() override;  // empties the size line, hides the buttons and the login choice
  void Start() override;  // the language, the content sequence and IeLogin, side by side

  // ---- content
  void Button_DownLoad();  // hides the button; downloads (or, with no catalogue, tries the catalogue again)
  bool hasCatalog() const { return hasCatalog_; }

  // ---- gates
  void GameStart();
  engine::Routine CheckMaintenanceBeforeLogin(std::function<void(bool)> done);
  engine::Routine CheckLockAccount(std::function<void(bool)> done);
  engine::Routine CheckVersionBeforeLogin(std::function<void(bool)> done);
  engine::Routine CheckDeleteAccount(std::function<void(bool)> done);

  // ---- texts
  // The title's language: the run's --lang, else the saved "Locale" (none when it names no language), else
  // the device's.
  static std::optional<LanguageType> TitleLanguage();
  // A title text in the title's language (Korean when the saved choice names none).
  static std::string TitleText(const std::string& ko, const std::string& en);
  static std::string GetFileSize(int64_t bytes);
  static std::string GetSpeedText(float bytesPerSecond);
  // Whether `app` is lower than `required` (2 to 4 dot-separated numbers); nullopt when either is unreadable.
  static std::optional<bool> IsVersionLower(const std::string& app, const std::string& required);
  void AppendDebug(const std::string& text) override;
  void SetDebug(const std::string& text) override;
  // ---- the login's screen
  bool ContentReady() const override { return updateFilesComplete; }
  engine::GameObject* LoginChoice() const override { return selectLoginGo.get(); }
  engine::Ref<engine::GameObject> Terms() const override { return termsAndConditions; }

 private:
  engine::Routine LocaleInit();
  // Loads a picture by address (once the catalogue is there) and shows it on the image.
  engine::Routine ShowPicture(std::string address, engine::Ref<engine::Image> image);
  engine::Routine CheckRemotePath();
  engine::Routine IeContentStartup();
  engine::Routine InitCatalog();
  engine::Routine CheckUpdateFiles();
  engine::Routine ClearCacheAndPatchFiles();
  engine::Routine PatchFiles();
  engine::Routine IeLogin();
  engine::Routine GameScene();
  std::string CatalogAddress() const;
  std::string TitleDataKey(const std::string& google, const std::string& apple) const;
  void SetDownVal(const std::string& text);
  // An entry gate stopped the start (deletion, lock, maintenance, version): its text, logged once.
  static void LogStop(const std::string& text);
  bool hasCatalog_ = false;
};
