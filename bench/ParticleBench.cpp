// 2,000 live particles (gravity, colour and size over life) advanced by one step.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

// Four systems of 500 particles make up the 2,000. They are emitted before timing starts, and with
// no emission rate the loop only ages and moves them.
static void BM_TwoThousandParticlesOneStep(benchmark::State& state) {
  Runtime rt{std::make_unique<FixedStepClock>(1.0 / 60)};
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 4; ++i) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->maxParticles = 500;
    // A lifetime of 1e6 seconds lasts 60 million steps of 1/60 s, so none dies mid-run and each
    // step carries the same load.
    ps->startLifetimeMin = ps->startLifetimeMax = 1e6f;
    ps->gravityModifier = 0.2f;
    ps->colorOverLifetimeEnabled = true;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->shapeRadius = 1;
    ps->Emit(500);
    systems.push_back(ps);
  }
  int live = 0;
  for (auto _ : state) {
    // Stepped directly, without rt.Tick(), to keep the rest of a frame out of the timing.
    for (auto* ps : systems) ps->Simulate(1.0f / 60);
  }
  for (auto* ps : systems) live += ps->particleCount();
  state.counters["particles"] = live;
}
BENCHMARK(BM_TwoThousandParticlesOneStep)->Unit(benchmark::kMicrosecond);

IDLECATS_BENCHMARK_MAIN()
