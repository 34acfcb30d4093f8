#include "app/idlecats/GameScenes.h"
#include "app/idlecats/GameComposition.h"

#include <algorithm>

#include "app/idlecats/Autoplay.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/RunReport.h"
#include "engine/core/Application.h"
#include "foundation/Admin.h"
#include "foundation/LoadingManager.h"

namespace {
int exitCode = 0;
}  // namespace

void RegisterGameScenes() {
  ComposeGameScenes();

  exitCode = 0;
  LoadingManager::onDescShown = [](const std::string& line) { engine::Log::Info(line); };
  // The table loader has already named the missing table in its error line.
  Admin::onStartupFailed = [](const std::string&) {
    exitCode = kStartupFailedExitCode;
    engine::Application::Quit();
  };
}

void StartGameScenes(bool autoplay, bool throughTitle, const std::string& openMenu, const std::string& login) {
  if (autoplay) {
    Autoplay* driver = Autoplay::Attach();
    driver->openMenu = openMenu;
    driver->loginButton = login == "google" ? "GoogleLogin" : "GuestLogin";
  }
  if (throughTitle) engine::SceneManager::LoadScene("Login");
  else LoadingManager::LoadScene("Game");
}

int GameScenesExitCode() { return exitCode; }

std::string GameProgressLine() {
  // The fields the line has always shown, in its order; every other counter is in the report only.
  static const char* const kFields[] = {"stage", "gold", "level", "kills", "deaths", "cat_kills", "growth", "atk"};
  std::string line;
  for (const std::string field : kFields) {
    const std::string text = RunReport::Text(field);
    if (text.empty()) continue;
    std::string label = field;
    std::replace(label.begin(), label.end(), '_', ' ');
    line += (line.empty() ? "" : ", ") + label + " " + text;
  }
  return line;
}
