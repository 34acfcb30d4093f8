#include "app/idlecats/GameApp.h"

#include "app/idlecats/Autoplay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include <SDL_keycode.h>

#include "app/idlecats/Demo.h"
#include "app/idlecats/GameScenes.h"
#include "ui/LocalizationManager.h"
#include "app/idlecats/Services.h"
#include "economy/AdManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/ConsoleLog.h"
#include "engine/base/DataDir.h"
#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "foundation/RunReport.h"
#include "platform/AdServiceStandIn.h"
#include "platform/StoreStandIn.h"
#include "server/StartupManager.h"

using namespace engine;

namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kServerTries = 3;  // failed tries (content or login) before a headless run gives up
// A headless run that has not reached its server by then ends with one line.
constexpr std::chrono::seconds kServerDeadline{10};
constexpr std::chrono::seconds kDeliveryGrace{1};  // for an answer that came just before the deadline
constexpr const char* kLogFile = "idlecats.log";  // in the data folder: every line of the latest runs

std::string Clock(double seconds) {
  long s = std::lround(seconds);
  return Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, (s / 60) % 60, s % 60);
}

// Whether a file can be written there, without leaving a file behind when there was none.
bool CanWrite(const std::string& path, std::string& reason) {
  std::error_code ec;
  bool existed = std::filesystem::exists(path, ec);
  if (existed && std::filesystem::is_directory(path, ec)) {
    reason = "it is a folder";
    return false;
  }
  std::ofstream probe(path, std::ios::app | std::ios::binary);
  if (!probe) {
    reason = "the file cannot be created";
    return false;
  }
  probe.close();
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

// The build writes its content (and catalog.json) into content/ beside the program.
std::filesystem::path BuiltContentDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path("content") : exe.parent_path() / "content";
}
}  // namespace

int RunGame(const AppOptions& options) {
  for (auto [what, path] : {std::pair{"screenshot", &options.screenshot}, std::pair{"report", &options.report}}) {
    std::string reason;
    if (!path->empty() && !CanWrite(*path, reason)) {
      std::fprintf(stderr, "idlecats: cannot write the %s %s: %s\n", what, path->c_str(), reason.c_str());
      return 2;
    }
  }
  DataDir dataDir = DataDir::Resolve(options.dataDir);
  if (!dataDir.ok()) {
    std::fprintf(stderr, "idlecats: %s\n", dataDir.error.c_str());
    return 2;
  }
  uint64_t seed = options.seed ? options.seed
                               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  Screen::SetResolution(kWidth, kHeight);

  // A window shows the game at real speed; everything else runs a fixed step per frame.
  std::shared_ptr<SdlRenderer> window;
  if (options.window) {
    std::string error;
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    window = SdlRenderer::OpenWindow("Idle Cats", {kWidth, kHeight}, fps, &error);
    if (!window) {
      std::fprintf(stderr, "idlecats: %s\n", error.c_str());
      return 2;
    }
  }
  // The window's sound plays through the mixer (silent where the machine has no audio device); it closes
  // before the window does. Headless, sound is recorded, never heard.
  struct MixerScope {
    ~MixerScope() { AudioDevice::Use(nullptr); }
  };
  std::optional<MixerScope> mixer;
  if (window) {
    AudioDevice::UseMixer();
    mixer.emplace();
  }
  std::unique_ptr<ClockSource> clock;
  if (options.window)
    clock = std::make_unique<MonotonicClock>();
  else
    clock = std::make_unique<FixedStepClock>(kHeadlessStep);
  Runtime runtime(std::move(clock));
  ConsoleLog console({dataDir.path / kLogFile, ConsoleLog::Options{}.maxBytes, options.verbose});
  if (!console.fileError().empty()) Log::Warning(console.fileError());
  const std::string startLine =
      Format("idlecats {0}: seed {1}, data {2}", Application::version(), seed, dataDir.path.string());
  // Headless, the lines wait for the server's first answer: a run that cannot reach it prints one line
  // instead of every try's warnings.
  std::optional<LogCapture> held;
  if (!window) held.emplace(LogCapture::AtEnd::Write);
  else console.Notice(startLine);

  UiSystem& ui = UiSystem::Get();
  // Headless, nobody sees the frames: only a screenshot draws one, at the end.
  ui.SetDrawsEachFrame(window != nullptr);
  ui.SetFieldCameraProvider([]() -> std::optional<PerspectiveCamera> {
    if (Camera* main = Camera::main()) return main->perspective();
    return std::nullopt;
  });
  if (window) {
    ui.SetRenderer(window);
    ui.onKey.AddListener([](const KeyEvent& k) {
      if (k.down && k.key == SDLK_ESCAPE) Application::Quit();
    });
  }

  ServicesOptions serviceOptions;
  serviceOptions.server = options.server;
  serviceOptions.dataDir = dataDir.path;
  serviceOptions.contentDir = options.content.empty() ? BuiltContentDir() : std::filesystem::path(options.content);
  serviceOptions.headless = !window;
  serviceOptions.headlessStartMs = options.startTimeMs;
  // The field's pictures (content/art): drawn from the content folder the game is served from.
  const std::string artFolder = (serviceOptions.contentDir / "art").string();
  if (window) window->sprites().AddArtFolder(artFolder);
  std::string serviceError;
  std::unique_ptr<Services> services = Services::Create(serviceOptions, runtime, serviceError);
  if (!services) {
    std::fprintf(stderr, "idlecats: %s\n", serviceError.c_str());
    return 2;
  }
  std::chrono::steady_clock::time_point reachBy{};
  if (!window) {
    reachBy = std::chrono::steady_clock::now() + kServerDeadline;
    services->http().SetReachDeadline(reachBy);
  }
  services->Begin();
  // ---- the interface's pictures (goods icons, portraits), found by sprite name
  const std::filesystem::path uiArt = serviceOptions.contentDir / "art" / "ui";
  if (window) window->sprites().AddArtFolder(uiArt.string());

  AdServiceStandIn::settings.outcomes = AdServiceStandIn::ParseOutcomes(options.ads).value_or(std::vector{AdOutcome::Rewarded});
  AdServiceStandIn::settings.interactive = options.window;
  StoreStandIn::settings.interactive = options.window;
  StoreStandIn::settings.outcome = StoreStandIn::ParseOutcome(options.store).value_or(StoreOutcome::Approve);
  if (options.lang == "ko") LocalizationManager::SetRunOverride(LanguageType::Ko);
  if (options.lang == "en") LocalizationManager::SetRunOverride(LanguageType::En);
  // The first scene opens once the services have started (the login has answered).
  if (options.demo)
    SceneManager::RegisterBuilder("Demo", BuildDemoScene);
  else
    RegisterGameScenes();
  auto progressLine = [&options] { return options.demo ? DemoProgressLine() : GameProgressLine(); };
  bool sceneOpened = false;

  double nextReport = 60;
  while (Time::unscaledTimeAsDouble() + 1e-9 < options.seconds && !Application::quitRequested()) {
    if (window && !window->PumpEvents(ui.gestures(), ui.input())) break;
    if (!sceneOpened && services->isStarted()) {
      if (options.demo)
        SceneManager::LoadScene("Demo");
      else
        StartGameScenes(/*autoplay=*/!window || !options.openMenu.empty() || !options.coupon.empty() ||
                            !options.accountAction.empty(),
                        /*throughTitle=*/true, options.openMenu, options.login);
      if (!options.coupon.empty()) Autoplay::Attach()->coupon = options.coupon;
      if (!options.accountAction.empty()) Autoplay::Attach()->accountAction = options.accountAction;
      sceneOpened = true;
    }
    runtime.Tick();
    if (held && services->http().reached()) {
      console.Notice(startLine);
      held.reset();  // writes what it held
    }
    // A headless run has no player to wait for: a server that keeps failing, or is not reached in time, ends it.
    const bool unreached = held && std::chrono::steady_clock::now() >= reachBy + kDeliveryGrace;
    if (!window && (StartupManager::failedServerTries >= kServerTries || unreached)) {
      if (held) held->End(LogCapture::AtEnd::Drop);
      const std::string& why = services->http().unreachedWhy();
      std::fprintf(stderr, "idlecats: the server at %s cannot be reached%s%s\n", services->serverUrl().c_str(),
                   why.empty() ? "" : ": ", why.c_str());
      return kStartupFailedExitCode;
    }
    if (Time::unscaledTimeAsDouble() + 1e-9 >= nextReport) {
      console.Notice("[" + Clock(nextReport) + "] " + progressLine());
      nextReport += 60;
    }
  }
  // The buffs' seconds left reach the store before it closes with the services.
  if (AdManager* ads = FindObjectOfType<AdManager>()) ads->FlushBuffTimes();
  if (held) {  // the run ended before the server's first answer
    console.Notice(startLine);
    held.reset();
  }
  std::string done = "[" + Clock(Time::unscaledTimeAsDouble()) + "] done: " + progressLine() + console.RepeatsSummary();
  if (!options.report.empty()) {
    if (std::string error = RunReport::Write(options.report); !error.empty()) {
      std::fprintf(stderr, "idlecats: %s\n", error.c_str());
      return 2;
    }
    done += ", report " + options.report;
  }
  console.Notice(done);

  if (!options.screenshot.empty()) {
    // The last frame again, drawn off-screen: no display needed.
    std::string error;
    if (!window) {
      setenv("SDL_VIDEODRIVER", "dummy", 0);
      // The pictures loaded during the run (the title's logo) go with the frame.
      auto sprites = std::make_shared<SpriteRegistry>(ui.renderer().sprites());
      auto offscreen = SdlRenderer::CreateOffscreen({kWidth, kHeight}, &error, nullptr, sprites);
      if (!offscreen) {
        std::fprintf(stderr, "idlecats: %s\n", error.c_str());
        return 2;
      }
      offscreen->sprites().AddArtFolder(artFolder);
      std::shared_ptr<SdlRenderer> shot(std::move(offscreen));
      shot->sprites().AddArtFolder(uiArt.string());  // ---- the interface's pictures
      ui.SetRenderer(shot);
      ui.RenderFrame();
      error = shot->SaveScreenshot(options.screenshot);
      ui.SetRenderer(nullptr);
    } else {
      error = window->SaveScreenshot(options.screenshot);
    }
    if (!error.empty()) {
      std::fprintf(stderr, "idlecats: %s\n", error.c_str());
      return 2;
    }
    console.Notice("screenshot written: " + options.screenshot);
  }
  return GameScenesExitCode();
}
