#pragma once
// The game as the program runs it, headless, for benchmarks against the embedded server: a fresh data
// folder, the program's services (the embedded server on the game's clock), every scene composed and the
// title passed at a fixed 1/60 s step until `ready` holds (at most ten minutes of game time). The driver
// that passes the title is removed once the game is ready, so what a benchmark times is its own doing.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/idlecats/Autoplay.h"
#include "app/idlecats/GameScenes.h"
#include "app/idlecats/Options.h"
#include "app/idlecats/Services.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace bench {

// The content the build wrote beside the programs (build/<dir>/content).
inline std::filesystem::path BuiltContent() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    if (fs::exists(dir / "content" / "catalog.json")) return dir / "content";
  return "content";
}

class ServedGame {
 public:
  explicit ServedGame(const std::function<bool()>& ready) {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "served-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::PlayerPrefs::Use(store_.get());
    engine::Random::InitState(1);
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    ServicesOptions options;
    options.dataDir = dir_;
    options.contentDir = BuiltContent();
    std::string error;
    services = Services::Create(options, *runtime, error);
    if (!services) return;
    services->Begin();
    RegisterGameScenes();
    bool opened = false;
    for (int frame = 0; frame < 60 * 600 && !(opened && ready()); ++frame) {
      if (!opened && services->isStarted()) {
        StartGameScenes(true, true);
        opened = true;
      }
      runtime->Tick();
    }
    ready_ = opened && ready();
    for (Autoplay* driver : engine::FindObjectsOfType<Autoplay>()) engine::GameObject::Destroy(driver->gameObject());
    runtime->Tick();
  }
  ~ServedGame() {
    services.reset();
    runtime.reset();
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  ServedGame(const ServedGame&) = delete;
  ServedGame& operator=(const ServedGame&) = delete;

  bool ready() const { return ready_; }
  // The embedded server's time now: the headless start moved on by the game's clock.
  int64_t ServerMs() const {
    return AppOptions::kDefaultStartTimeMs + static_cast<int64_t>(runtime->clock().Seconds() * 1000);
  }

  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<Services> services;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  bool ready_ = false;
};

}  // namespace bench
