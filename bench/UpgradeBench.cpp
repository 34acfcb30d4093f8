// The upgrade screen on the booted game screen, headless: the first build of the screen and its opening
// from the pool (goal: at most 2 ms), a tab switch (at most 1 ms), a frame with the evolution tab open (at
// most 300 µs) and one evolution purchase with its wallet change, save and stat recompute (at most 100 µs).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/GoodsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/EvolveManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/UpgradeManager.h"
#include "ui/BtnCloseSystem.h"
#include "ui/MenuOpener.h"

namespace {

bool GrowthReady() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const EvolveManager* evolves = EvolveManager::Instance();
  return upgrades && upgrades->isInit && evolves && evolves->isInit;
}
struct BootedGame : bench::BootedGame {
  BootedGame() : bench::BootedGame(GrowthReady) {
    for (int i = 0; i < 600 && engine::SceneManager::GetSceneByName("Loading"); ++i) runtime->Tick();
  }
};

// The screen as its button opens it (the tap's network check has no server to ask here).
PopUp_Full_Upgrade* Open() {
  engine::GameObject* go = MenuOpener::CreateMenu(PopUp_Full_Upgrade::kTemplate);
  return go ? go->GetComponent<PopUp_Full_Upgrade>() : nullptr;
}
void Close(BootedGame& game, PopUp_Full_Upgrade& screen) {
  screen.closeBtn->onClick.Invoke();
  for (int i = 0; i < 60 && screen.gameObject()->activeSelf(); ++i) game.runtime->Tick();
}

void BM_UpgradeScreenOpenFromPool(benchmark::State& state) {
  BootedGame game;
  if (!GrowthReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  PopUp_Full_Upgrade* screen = Open();
  const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!screen) {
    state.SkipWithError("the screen did not open");
    return;
  }
  Close(game, *screen);
  for (auto _ : state) {
    Open();
    state.PauseTiming();
    Close(game, *screen);
    state.ResumeTiming();
  }
  state.counters["first_build_ms"] = firstMs;
}
BENCHMARK(BM_UpgradeScreenOpenFromPool)->Unit(benchmark::kMicrosecond);

// The screen open on a tab, a few frames on; null (with the benchmark skipped) when it did not open.
PopUp_Full_Upgrade* OpenOn(benchmark::State& state, BootedGame& game, PopUp_Full_Upgrade_Menu tab) {
  PopUp_Full_Upgrade* screen = GrowthReady() ? Open() : nullptr;
  if (!screen) {
    state.SkipWithError("the screen did not open");
    return nullptr;
  }
  screen->Init(tab);
  for (int i = 0; i < 10; ++i) game.runtime->Tick();
  return screen;
}

void BM_UpgradeTabSwitch(benchmark::State& state) {
  BootedGame game;
  PopUp_Full_Upgrade* screen = OpenOn(state, game, PopUp_Full_Upgrade_Menu::Reinforce);
  if (!screen) return;
  bool evolve = false;
  for (auto _ : state) {
    evolve = !evolve;
    screen->Init(evolve ? PopUp_Full_Upgrade_Menu::Evolve : PopUp_Full_Upgrade_Menu::Reinforce);
  }
}
BENCHMARK(BM_UpgradeTabSwitch)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEvolutionOpen(benchmark::State& state) {
  BootedGame game;
  if (!OpenOn(state, game, PopUp_Full_Upgrade_Menu::Evolve)) return;
  for (auto _ : state) game.runtime->Tick();
}
BENCHMARK(BM_FrameWithEvolutionOpen)->Unit(benchmark::kMicrosecond);

void BM_EvolutionPurchase(benchmark::State& state) {
  BootedGame game;
  if (!OpenOn(state, game, PopUp_Full_Upgrade_Menu::Evolve)) return;
  EvolveManager* evolves = EvolveManager::Instance();
  auto& row = TableManager::Instance()->entityEvolve->sheets[0].list[0];
  row.maxLevel = 1 << 30;  // every iteration buys
  auto& points = GoodsManager::Instance()->GoodsDatas()[static_cast<size_t>(Dev::RewardType::LevelUpPoint)];
  points.SetValue(engine::BigDouble(1e12));
  for (auto _ : state)
    if (evolves->Upgrade(0) != EvolveManager::Result::Done) state.SkipWithError("not bought");
  state.counters["level"] = evolves->evolveData[0].Lv;
}
BENCHMARK(BM_EvolutionPurchase)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
