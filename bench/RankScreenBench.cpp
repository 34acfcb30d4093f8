// The ranking screen's rows on the booted game screen, headless: redrawing 100 stage rows from the ranking
// store (goal: at most 3 ms), rebinding one row (at most 30 us) and merging the live cat entry into a cached
// list of 100 (at most 50 us).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "server/LeaderData.h"
#include "server/Popup_Full_Rank.h"
#include "ui/MenuOpener.h"

namespace {

bool ScreenUp() { return engine::GameObject::Find("Btn_Rank") != nullptr; }

void FillStage() {
  LeaderData::RankingData.players.clear();
  for (int i = 1; i <= 100; ++i) {
    RankingPlayerData p;
    p.rank = i;
    p.playFabId = "P" + std::to_string(i);
    p.displayName = "player" + std::to_string(i);
    p.statisticValue = 500 - i;
    p.itemLevels = {i % 10, 2, 3, 4, 5, 6, 7};
    LeaderData::RankingData.players.push_back(p);
  }
}

void FillCats() {
  auto& players = LeaderData::CatPetSlotRankingData.players;
  players.clear();
  for (int i = 1; i <= 100; ++i) {
    PetSlotRankingPlayerData p;
    p.rank = i;
    p.playFabId = "P" + std::to_string(i);
    p.displayName = "player" + std::to_string(i);
    p.statisticValue = 5000 - i;
    for (int s = 0; s < 6; ++s) p.petSlots.push_back({std::to_string(s), s, s, 10});
    players.push_back(p);
  }
  LeaderData::MyCatRankData = RankData{50, "ME", 4950, "me"};
}

// The popup's stage list as shown, its first row, with 100 players in the store; none (the run skipped) without.
RankSlot* StageRow(bench::BootedGame& game, benchmark::State& state) {
  engine::GameObject* popup = MenuOpener::CreateMenu(Popup_Full_Rank::kTemplate);
  for (int i = 0; i < 30; ++i) game.runtime->Tick();
  FillStage();  // after the popup's own load, which replaces the store
  RankSlot* row = popup ? popup->GetComponentInChildren<RankSlot>() : nullptr;
  if (!row) state.SkipWithError("no ranking row");
  return row;
}

void BM_RedrawHundredStageRows(benchmark::State& state) {
  bench::BootedGame game(ScreenUp);
  RankSlot* row = StageRow(game, state);
  if (!row) return;
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) row->UpdateItem(i);
}
BENCHMARK(BM_RedrawHundredStageRows)->Unit(benchmark::kMillisecond);

void BM_RebindOneRow(benchmark::State& state) {
  bench::BootedGame game(ScreenUp);
  RankSlot* row = StageRow(game, state);
  if (!row) return;
  int i = 0;
  for (auto _ : state) row->UpdateItem(i++ % 100);
}
BENCHMARK(BM_RebindOneRow)->Unit(benchmark::kMicrosecond);

void BM_MergeLiveCatIntoHundred(benchmark::State& state) {
  bench::BootedGame game(ScreenUp);
  for (auto _ : state) {
    state.PauseTiming();
    FillCats();
    state.ResumeTiming();
    RankView::MergeLiveCat();
  }
}
BENCHMARK(BM_MergeLiveCatIntoHundred)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
