// The passes on the booted game screen, headless: claim-all over the four ladders with every slot reached
// (goal: at most 1 ms), opening the pass popup (at most 5 ms) and a frame that refreshes it (at most 300 us;
// the game screen's frame with the popup open and nothing refreshed beside it).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "engine/core/GameObject.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "rewards/PassAchManager.h"
#include "rewards/PassViews.h"
#include "rewards/Popup_Reward.h"
#include "ui/MenuOpener.h"

namespace {

bool PassesUp() {
  const PassAchManager* passes = PassAchManager::Instance();
  return passes && passes->isInit && EventManager::Instance();
}

// Every pass's count past its last slot and nothing claimed, as its saved keys say, loaded again.
void EverySlotReached() {
  for (int type = 0; type < PassAchManager::kPassCount; ++type) {
    PassAchData* pass = PassAchManager::Instance()->Pass(type);
    if (!pass || pass->Table().empty()) continue;
    const std::string key = EnumToString(pass->passAchType);
    ObscuredPrefsManager::Set(key, ObscuredInt(pass->Table().back().achievementCount));
    ObscuredPrefsManager::Set(key + "_LastFreeIdxKey", ObscuredInt(-1));
    ObscuredPrefsManager::Set(key + "_LastPassIdxKey", ObscuredInt(-1));
    pass->Load();
  }
}

void BM_ClaimAllFourLadders(benchmark::State& state) {
  bench::BootedGame game(PassesUp);
  if (!PassesUp()) return state.SkipWithError("the game did not start");
  PassAchManager* passes = PassAchManager::Instance();
  int claimed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EverySlotReached();
    const int before = passes->passClaimed;
    state.ResumeTiming();
    passes->GetAllRewards();
    state.PauseTiming();
    claimed = passes->passClaimed - before;
    if (Popup_Reward* popup = Popup_Reward::Instance.get()) popup->Pooling();
    game.runtime->Tick();
    state.ResumeTiming();
  }
  if (claimed == 0) state.SkipWithError("nothing was claimed");
  state.counters["slots_claimed"] = claimed;
}
BENCHMARK(BM_ClaimAllFourLadders)->Unit(benchmark::kMicrosecond);

popup_full_PassAchievement* OpenPopup(bench::BootedGame& game) {
  engine::GameObject* go = MenuOpener::CreateMenu(popup_full_PassAchievement::kTemplate);
  game.runtime->Tick();  // laid out and drawn once
  return go ? go->GetComponent<popup_full_PassAchievement>() : nullptr;
}

size_t Cells(const popup_full_PassAchievement& popup) {
  size_t cells = 0;
  for (const Item_passAchievement* cell : popup.gameObject()->GetComponentsInChildren<Item_passAchievement>())
    cells += cell->gameObject()->activeInHierarchy();
  return cells;
}

// Arg 0: the first opening (built from its template, one sample); 1: opening it again from its pool.
void BM_OpenPassPopup(benchmark::State& state) {
  bench::BootedGame game(PassesUp);
  if (!PassesUp()) return state.SkipWithError("the game did not start");
  if (state.range(0) == 1) {
    popup_full_PassAchievement* first = OpenPopup(game);
    if (!first) return state.SkipWithError("no pass popup");
    first->Close();
    game.runtime->Tick();
  }
  size_t cells = 0;
  for (auto _ : state) {
    popup_full_PassAchievement* popup = OpenPopup(game);
    state.PauseTiming();
    if (!popup) return state.SkipWithError("no pass popup");
    cells = Cells(*popup);
    popup->Close();
    game.runtime->Tick();
    state.ResumeTiming();
  }
  state.counters["cells_shown"] = static_cast<double>(cells);
}
BENCHMARK(BM_OpenPassPopup)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPassPopup)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: a frame with the popup open; 1: the same frame after the passes' refresh event (every step and
// cell redrawn), as a claim or a step of progress raises it.
void BM_PassPopupRefreshFrame(benchmark::State& state) {
  bench::BootedGame game(PassesUp);
  if (!PassesUp() || !OpenPopup(game)) return state.SkipWithError("the game did not start");
  EverySlotReached();
  EventManager* bus = EventManager::Instance();
  const bool refresh = state.range(0) == 1;
  for (auto _ : state) {
    if (refresh) bus->PassAchSlotInitEvent.Invoke();
    game.runtime->Tick();
  }
  state.SetLabel(refresh ? "refreshed" : "popup open");
}
BENCHMARK(BM_PassPopupRefreshFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
