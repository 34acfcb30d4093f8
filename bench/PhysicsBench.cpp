// One sphere overlap query, and one trigger step, among 500 colliders spread over the field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

// 500 spheres at seeded places over a 60 × 10 field; `trigger` says which of them are triggers.
static std::vector<GameObject*> Field(bool (*trigger)(int)) {
  uint32_t seed = 7;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<GameObject*> field;
  for (int i = 0; i < 500; ++i) {
    auto* go = GameObject::Create("m");
    go->transform().SetPosition({rnd() * 60, 0, rnd() * 10});
    go->AddComponent<SphereCollider>(0.5f)->isTrigger = trigger(i);
    field.push_back(go);
  }
  return field;
}

static void BM_SphereOverlapAmong500(benchmark::State& state) {
  Runtime rt{std::make_unique<FixedStepClock>(1.0 / 60)};
  Field([](int) { return true; });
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

// The fixed step's contact pass, with a tenth of the shapes moving each step as attacks and monsters do.
static void BM_TriggerStepAmong500(benchmark::State& state) {
  Runtime rt{std::make_unique<FixedStepClock>(1.0 / 60)};
  const std::vector<GameObject*> field = Field([](int i) { return i % 2 == 0; });
  std::vector<GameObject*> moving;
  for (size_t i = 0; i < field.size(); i += 10) moving.push_back(field[i]);
  rt.Tick();
  float t = 0;
  for (auto _ : state) {
    t += 0.1f;
    for (GameObject* go : moving) go->transform().SetPosition({std::fmod(t * 7 + go->transform().position().z * 3, 60.0f), 0, go->transform().position().z});
    rt.Tick();
  }
}
BENCHMARK(BM_TriggerStepAmong500)->Unit(benchmark::kMicrosecond);

IDLECATS_BENCHMARK_MAIN()
