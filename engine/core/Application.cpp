/*
 * Keeps application and screen settings in file-level variables behind static accessors. Setters
 * only store a value for later readers; changing the resolution or orientation here does not touch
 * a device. Only isPlaying looks elsewhere, at whether a runtime exists, and systemLanguage reads
 * the environment afresh on each call.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::string appVersion = "0.1.0";
std::function<void()> quitHandler;
bool quitFlag = false;
int frameRate = -1;
int sleep = 0;
ScreenOrientation screenOrientation = ScreenOrientation::AutoRotation;
int screenWidth = 1920, screenHeight = 1080;
}  // namespace

bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;

const std::string& Application::version() { return appVersion; }
void Application::SetVersion(std::string version) { appVersion = std::move(version); }
bool Application::isPlaying() { return Runtime::current() != nullptr; }
void Application::Quit() {
  // An installed handler replaces the flag, so quitRequested stays as it was.
  if (quitHandler)
    quitHandler();
  else
    quitFlag = true;
}
void Application::SetQuitHandler(std::function<void()> handler) { quitHandler = std::move(handler); }
bool Application::quitRequested() { return quitFlag; }
void Application::ClearQuitRequest() { quitFlag = false; }
int Application::targetFrameRate() { return frameRate; }
void Application::SetTargetFrameRate(int fps) { frameRate = fps; }

std::string Application::systemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset, so the next one in the list decides.
    if (!v || !*v) continue;
    std::string s(v);
    if (s == "C" || s == "POSIX") return "en";
    // Cuts at territory, encoding or modifier: "pt_BR.UTF-8" gives "pt". With none of them, cut is
    // npos and substr keeps the whole value.
    size_t cut = s.find_first_of("_.@");
    return s.substr(0, cut);
  }
  return "";
}

int Screen::sleepTimeout() { return sleep; }
void Screen::SetSleepTimeout(int timeout) { sleep = timeout; }
ScreenOrientation Screen::orientation() { return screenOrientation; }
void Screen::SetOrientation(ScreenOrientation o) { screenOrientation = o; }
int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetResolution(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

}  // namespace engine
