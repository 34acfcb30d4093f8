#include "app/idlecats/GameApp.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/idlecats/Demo.h"
#include "engine/base/DataDir.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;

std::string Clock(double seconds) {
  long s = static_cast<long>(seconds);
  return Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, (s / 60) % 60, s % 60);
}
}  // namespace

int RunGame(const AppOptions& options) {
  DataDir dataDir = DataDir::Resolve(options.dataDir);
  if (!dataDir.ok()) {
    std::fprintf(stderr, "idlecats: %s\n", dataDir.error.c_str());
    return 2;
  }
  uint64_t seed = options.seed ? options.seed
                               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);

  std::unique_ptr<ClockSource> clock;
  if (options.window)
    clock = std::make_unique<MonotonicClock>();
  else
    clock = std::make_unique<FixedStepClock>(kHeadlessStep);
  Runtime runtime(std::move(clock));
  Log::Info(Format("idlecats {0}: seed {1}, data {2}", Application::version(), seed, dataDir.path.string()));

  SceneManager::RegisterBuilder("Demo", BuildDemoScene);
  SceneManager::LoadScene("Demo");

  double nextReport = 60;
  while (Time::unscaledTimeAsDouble() + 1e-9 < options.seconds && !Application::quitRequested()) {
    runtime.Tick();
    if (Time::unscaledTimeAsDouble() + 1e-9 >= nextReport) {
      Log::Info("[" + Clock(nextReport) + "] " + DemoProgressLine());
      nextReport += 60;
    }
  }
  Log::Info("[" + Clock(Time::unscaledTimeAsDouble()) + "] done: " + DemoProgressLine());
  return 0;
}
