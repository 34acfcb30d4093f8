#pragma once
// Application-wide settings and events: version text, quit, target frame rate, screen sleep and
// orientation. Quitting goes through an injectable handler so a test survives code that quits.

#include <functional>
#include <string>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
 public:
  static const std::string& version();            // the application's version text
  static void SetVersion(std::string version);
  static bool isPlaying();                        // true while a runtime exists
  static void Quit();                             // calls the quit handler (default: ask the main loop to stop)
  static void SetQuitHandler(std::function<void()> handler);  // returns to the default when empty
  static bool quitRequested();                    // the default handler's flag, read by the main loop
  static void ClearQuitRequest();
  static int targetFrameRate();                   // -1: the platform default
  static void SetTargetFrameRate(int fps);
  static std::string systemLanguage();            // LC_ALL, then LC_MESSAGES, then LANG ("ko_KR.UTF-8" -> "ko")
};

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation o);
  static bool autorotateToPortrait, autorotateToPortraitUpsideDown, autorotateToLandscapeLeft,
      autorotateToLandscapeRight;
  static int width();                             // pixels of the window or the off-screen frame
  static int height();
  static void SetResolution(int width, int height);
};

}  // namespace engine
