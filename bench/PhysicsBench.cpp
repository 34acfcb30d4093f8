// One sphere overlap query among 500 colliders spread over the field.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

static void BM_SphereOverlapAmong500(benchmark::State& state) {
  Runtime rt{std::make_unique<FixedStepClock>(1.0 / 60)};
  uint32_t seed = 7;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 500; ++i) {
    auto* go = GameObject::Create("m");
    go->transform().SetPosition({rnd() * 60, 0, rnd() * 10});
    go->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
  }
  rt.Tick();
  Collider* hits[64];
  int found = 0;
  for (auto _ : state) {
    found = Physics::OverlapSphereNonAlloc({30, 0, 5}, 2.5f, hits, 64);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = found;
}
BENCHMARK(BM_SphereOverlapAmong500)->Unit(benchmark::kNanosecond);

IDLECATS_BENCHMARK_MAIN()
