// The title, headless, on a device that has played before (a named guest, content cached, the prologue
// seen): a cold start through the title to Admin.GameStart — services up (the embedded server included),
// every scene composed, "Login" opened, the content check, the automatic login, the gates, "Loading" and
// "Game" — as frames run at a fixed 1/60 s step as fast as the machine allows. Goal: at most 500 ms.
// And the content check alone over the built catalogue with everything cached (the labels' locations and
// the bytes still missing). Goal: at most 20 ms.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/ServedGame.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/idlecats/GameScenes.h"
#include "app/idlecats/Services.h"
#include "combat/PlayerSystem.h"
#include "engine/assets/AssetSystem.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "foundation/KeyUtil.h"

namespace fs = std::filesystem;

namespace {

using bench::BuiltContent;

struct Device {
  fs::path dir;
  std::unique_ptr<engine::PreferenceStore> store;
  Device() {
    std::string pattern = (fs::temp_directory_path() / "title-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
    store = std::make_unique<engine::PreferenceStore>((dir / "prefs.db").string());
    engine::PlayerPrefs::Use(store.get());
  }
  ~Device() {
    engine::PlayerPrefs::Use(nullptr);
    store.reset();
    fs::remove_all(dir);
  }
  // One cold start to Admin.GameStart; the number of frames it took, or -1.
  int64_t Start() {
    engine::Random::InitState(1);
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    ServicesOptions options;
    options.dataDir = dir;
    options.contentDir = BuiltContent();
    std::string error;
    auto services = Services::Create(options, *runtime, error);
    if (!services) return -1;
    services->Begin();
    RegisterGameScenes();
    bool opened = false;
    for (int64_t frame = 0; frame < 60 * 120; ++frame) {
      if (!opened && services->isStarted()) {
        StartGameScenes(true, true);
        opened = true;
      }
      runtime->Tick();
      const PlayerSystem* players = PlayerSystem::Instance();
      if (players && players->player) {
        services.reset();
        return frame + 1;
      }
    }
    return -1;
  }
};

void BM_ColdStartThroughTheTitle(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  Device device;
  // The first start downloads the content, makes the guest and its nickname, and shows the prologue.
  if (device.Start() < 0) return state.SkipWithError("the first start did not reach the game");
  int64_t frames = 0;
  for (auto _ : state) {
    int64_t n = device.Start();
    if (n < 0) return state.SkipWithError("the game did not start");
    frames += n;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartThroughTheTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ContentCheckAllCached(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  Device device;
  engine::Runtime runtime(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  engine::AssetSystemOptions options;
  options.cacheDir = device.dir / "content";
  options.io = engine::IoMode::Inline;
  engine::AssetSystem assets(std::move(options), runtime.mainThread());
  auto catalog = assets.LoadCatalog(BuiltContent().string());
  while (!catalog->isDone()) runtime.Tick();
  if (!catalog->succeeded()) return state.SkipWithError(catalog->error().c_str());
  auto download = assets.Download({"Art", "Sound"});
  while (!download->isDone()) runtime.Tick();
  if (!download->succeeded()) return state.SkipWithError(download->error().c_str());
  for (auto _ : state) {
    std::vector<std::string> located;
    for (const char* label : {"Art", "Sound"}) {
      std::vector<std::string> addresses;
      if (assets.Locations(label, addresses)) located.push_back(label);
    }
    auto size = assets.GetDownloadSizeAsync(located);
    while (!size->isDone()) runtime.Tick();
    if (!size->succeeded() || size->bytes() != 0) return state.SkipWithError("content is missing after the download");
    assets.Release(size);
  }
}
BENCHMARK(BM_ContentCheckAllCached)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
