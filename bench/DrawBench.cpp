// The cat draws on the booted game screen, headless: the draw of 110 cats alone (goal: at most 100 us), a
// press of the 110 button on the open popup with its results taken from their pools (pay, draw, the 110
// results made; at most 5 ms) and each frame while they bounce in (at most 500 us; the game screen's frame
// without a press beside it), and opening the draw popup for the first time (at most 30 ms) and again from
// its pool (at most 5 ms).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "economy/Gacha.h"
#include "economy/GachaManager.h"
#include "economy/PopUp_Full_Gacha.h"
#include "engine/core/GameObject.h"
#include "foundation/GoodsManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/ShopTables.h"
#include "foundation/tables/TableManager.h"
#include "ui/MenuOpener.h"

namespace {

bool DrawsUp() {
  const GachaManager* gacha = GachaManager::Instance();
  return gacha && gacha->isInit && GoodsManager::Instance();
}

void Gems(double amount) {
  GoodsManager::Instance()->goodsDatas[static_cast<size_t>(Dev::RewardType::Gem)].SetValue(BigDouble(amount));
}

void BM_CatInitOf110(benchmark::State& state) {
  bench::BootedGame game(DrawsUp);
  const TableManager* tables = TableManager::Instance();
  if (!DrawsUp() || !tables || !tables->entityGachaDataCat || tables->entityGachaDataCat->sheets.empty())
    return state.SkipWithError("the game did not start");
  const std::vector<float> weights = tables->entityGachaDataCat->sheets[0].gachaProbability;
  size_t drawn = 0;
  for (auto _ : state)
    GameLogic::Gacha::CatInit(110, weights, [&](GameLogic::Gacha::CatQueue& queue) { drawn += queue.size(); });
  if (drawn != 110 * static_cast<size_t>(state.iterations())) state.SkipWithError("a draw gave fewer than 110 cats");
}
BENCHMARK(BM_CatInitOf110)->Unit(benchmark::kMicrosecond);

PopUp_Full_Gacha* OpenPopup(bench::BootedGame& game) {
  engine::GameObject* menu = MenuOpener::CreateMenu(PopUp_Full_Gacha::kTemplate);
  PopUp_Full_Gacha* popup = menu ? menu->GetComponent<PopUp_Full_Gacha>() : nullptr;
  game.runtime->Tick();
  return popup;
}

// Until the press has shown its last result and the popup takes presses again.
bool UntilIdle(bench::BootedGame& game, GachaBtn& button) {
  for (int i = 0; i < 60 * 60 && button.Busy(); ++i) game.runtime->Tick();
  return !button.Busy();
}

// The press is timed from the tap through its first frame; the frames after it, until the popup is idle
// again, are reported as counters (the main thread's work): their mean, their longest, and apart the
// longest of the first timed press, whose grade effects are still made new rather than taken from a pool.
void BM_Press110Cats(benchmark::State& state) {
  bench::BootedGame game(DrawsUp);
  if (!DrawsUp()) return state.SkipWithError("the game did not start");
  PopUp_Full_Gacha* popup = OpenPopup(game);
  GachaBtn* button = popup ? popup->Button(Dev::GachaType::Pet, Dev::GachaCountType::Count_110) : nullptr;
  if (!button) return state.SkipWithError("no 110 button");
  const auto press = [&] {
    Gems(9000);
    button->Gacha();
    game.runtime->Tick();
  };
  press();  // the first press fills the result pools
  if (!UntilIdle(game, *button)) return state.SkipWithError("the press did not end");
  double longestMs = 0, firstLongestMs = 0, totalMs = 0;
  int frames = 0;
  bool firstTimed = true;
  const int drawnBefore = GachaManager::itemsDrawn;
  for (auto _ : state) {
    state.PauseTiming();
    popup->StartPooling();  // the close button: the results go back to their pools
    game.runtime->Tick();
    state.ResumeTiming();
    press();
    state.PauseTiming();
    for (int i = 0; i < 60 * 60 && button->Busy(); ++i, ++frames) {
      const double start = bench::ThreadCpuMs();
      game.runtime->Tick();
      const double ms = bench::ThreadCpuMs() - start;
      double& longest = firstTimed ? firstLongestMs : longestMs;
      longest = std::max(longest, ms);
      totalMs += ms;
    }
    firstTimed = false;
    state.ResumeTiming();
  }
  if (GachaManager::itemsDrawn - drawnBefore != 110 * static_cast<int>(state.iterations()))
    state.SkipWithError("a press did not show 110 results");
  state.counters["longest_frame_us"] = longestMs * 1e3;
  state.counters["first_press_longest_frame_us"] = firstLongestMs * 1e3;
  state.counters["mean_frame_us"] = frames ? totalMs * 1e3 / frames : 0;
}
BENCHMARK(BM_Press110Cats)->Unit(benchmark::kMillisecond)->Iterations(20);

// The game screen's frame with the draw popup open and idle: what a frame of the press is measured beside.
void BM_FrameWithIdlePopup(benchmark::State& state) {
  bench::BootedGame game(DrawsUp);
  if (!DrawsUp() || !OpenPopup(game)) return state.SkipWithError("the game did not start");
  for (auto _ : state) game.runtime->Tick();
}
BENCHMARK(BM_FrameWithIdlePopup)->Unit(benchmark::kMicrosecond);

// Arg 0: the first opening (built from its template, one sample); 1: opening it again from its pool.
void BM_OpenDrawPopup(benchmark::State& state) {
  bench::BootedGame game(DrawsUp);
  if (!DrawsUp()) return state.SkipWithError("the game did not start");
  if (state.range(0) == 1) {
    PopUp_Full_Gacha* first = OpenPopup(game);
    if (!first) return state.SkipWithError("no draw popup");
    first->GetComponent<Pooling>()->SetPooling();
    game.runtime->Tick();
  }
  for (auto _ : state) {
    PopUp_Full_Gacha* popup = OpenPopup(game);  // made, enabled and drawn once
    state.PauseTiming();
    if (!popup) return state.SkipWithError("no draw popup");
    popup->GetComponent<Pooling>()->SetPooling();
    game.runtime->Tick();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDrawPopup)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDrawPopup)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
