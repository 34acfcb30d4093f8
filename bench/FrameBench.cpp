// One frame of the loop with a scene the size of a busy battle: 10,000 objects, 20,000 components
// (a tenth with Update) and 1,000 waiting routines, no rendering.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
struct Idle : Component {};
struct Mover : Component {
  float v = 0;
  void Update() override { v += Time::deltaTime(); }
};
struct Waiter : Component {
  void Start() override { StartCoroutine(IeWait()); }
  Routine IeWait() {
    for (;;) co_await WaitForSeconds(1000);
  }
};

void BM_Frame(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < 10000; ++i) {
    GameObject* go = GameObject::Create("o");
    go->AddComponent<Idle>();
    if (i % 5 == 0) {
      go->AddComponent<Mover>();  // 2,000 of the 20,000 components update
    } else if (i % 8 == 1) {
      go->AddComponent<Waiter>();  // 1,000 routines
    } else {
      go->AddComponent<Idle>();
    }
  }
  rt.Tick();
  for (auto _ : state) rt.Tick();
  state.counters["routines"] = static_cast<double>(rt.scheduler().RunningCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
}  // namespace

IDLECATS_BENCHMARK_MAIN()
