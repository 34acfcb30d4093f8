// 1,000 live transform tweens advanced by one frame of the runtime.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

static void BM_ThousandLiveTweensOneFrame(benchmark::State& state) {
  Runtime rt{std::make_unique<FixedStepClock>(1.0 / 60)};
  for (int i = 0; i < 1000; ++i) {
    auto* go = GameObject::Create("t");
    // Endless loops keep all the tweens alive however many iterations run; a single 5 s pass would
    // end after about 300 frames.
    DOMove(go->transform(), {static_cast<float>(i), 1, 2}, 5.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutQuad);
  }
  // The first tick runs untimed, so whatever the tweens do once at their start is not measured.
  rt.Tick();
  for (auto _ : state) rt.Tick();
  state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
}
BENCHMARK(BM_ThousandLiveTweensOneFrame)->Unit(benchmark::kMicrosecond);

IDLECATS_BENCHMARK_MAIN()
