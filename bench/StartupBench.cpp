// Start-up to the battle, headless, on a device that has seen the prologue, with the content files warm in
// the OS cache: a runtime is made, the scenes composed from every folder, "Loading" opened with "Game"
// behind it, and frames run (a fixed 1/60 s step, as fast as the machine allows) until Admin.GameStart
// has put the hero on the field. Goal: at most 300 ms.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "combat/PlayerSystem.h"
#include "foundation/FoundationRegistration.h"
#include "app/idlecats/GameComposition.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "foundation/KeyUtil.h"
#include "foundation/LoadingManager.h"

namespace {

void Compose() {
  ComposeGameScenes();
}

void BM_StartToGameStart(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  std::string pattern = (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  auto store = std::make_unique<engine::PreferenceStore>((dir / "prefs.db").string());
  engine::PlayerPrefs::Use(store.get());
  engine::PlayerPrefs::SetBool(KeyUtil::PrologueKEY, true);
  SetGameTableLoader(TableManager::FolderLoader(bench::BuiltContentDir() / "tables"));
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Random::InitState(1);
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    Compose();
    LoadingManager::LoadScene("Game");
    bool started = false;
    for (int i = 0; i < 60 * 60 && !started; ++i) {
      runtime->Tick();
      ++frames;
      const PlayerSystem* players = PlayerSystem::Instance();
      started = players && players->player;
    }
    if (!started) state.SkipWithError("the game did not start");
    runtime.reset();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  engine::PlayerPrefs::Use(nullptr);
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToGameStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
