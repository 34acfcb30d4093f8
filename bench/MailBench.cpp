// The mail box and the reward popups on the booted game screen, headless: opening the mail box over 100
// mails (goal: at most 10 ms) and opening it again (at most 3 ms), merging a reward list of 1,000 entries
// (at most 0.5 ms), and a game-screen frame with a reward popup of 20 rows (at most 1 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "engine/core/GameObject.h"
#include "foundation/Pooling.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/PopUp_FullPost.h"
#include "rewards/Popup_Reward.h"
#include "rewards/RebuildItemResults.h"
#include "ui/MenuOpener.h"

namespace {

bool InventoryUp() { return PlayFabInventory::Instance() != nullptr; }

// 100 mails in the cache as an inventory answer would leave them.
void HundredMails(PlayFabInventory& cache) {
  PlayFab::GetUserInventoryResult answer;
  for (int i = 0; i < 100; ++i)
    answer.Inventory.push_back({"DailyDungeonReward", "mail-" + std::to_string(i),
                                {{"GoodsType", i % 2 ? "Gold" : "Gem"}, {"GoodsValue", "100"}, {"GoodsDesc", "던전 보상 x 100"}},
                                {}, {}, {}});
  cache.OnInventory(answer);
}

void BM_OpenMailBox(benchmark::State& state) {
  bench::BootedGame game(InventoryUp);
  PlayFabInventory* cache = PlayFabInventory::Instance();
  if (!cache) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (int i = 0; i < 600 && engine::SceneManager::GetSceneByName("Loading"); ++i) game.runtime->Tick();
  HundredMails(*cache);
  const bool reopen = state.range(0) == 1;
  if (reopen) {  // the slots made once are in their pool
    engine::GameObject* first = MenuOpener::CreateMenu(PopUp_FullPost::kTemplate);
    first->GetComponent<PopUp_FullPost>()->Init();
    game.runtime->Tick();
    first->GetComponent<PopUp_FullPost>()->pooling->SetPooling();
    game.runtime->Tick();
  }
  for (auto _ : state) {
    engine::GameObject* box = MenuOpener::CreateMenu(PopUp_FullPost::kTemplate);
    auto* post = box->GetComponent<PopUp_FullPost>();
    post->PlayfabInventory = cache;
    post->Init();
    game.runtime->Tick();  // the frame that lays the list out and draws it
    state.PauseTiming();
    if (post->SlotCount() != 100) state.SkipWithError("the box does not list the 100 mails");
    post->pooling->SetPooling();
    game.runtime->Tick();
    HundredMails(*cache);
    state.ResumeTiming();
  }
}
// Arg 0: the first opening (no slot made yet, one sample); 1: opening it again.
BENCHMARK(BM_OpenMailBox)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMailBox)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReturnItems(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  std::vector<ItemResultDataPtr> entries;
  for (int i = 0; i < 1000; ++i) {
    if (i % 10 == 9)
      entries.push_back(std::make_shared<ItemResultData>(Dev::RewardType::CatItem, BigDouble(1),
                                                         R"({"group":"A","grade":"S"})"));
    else
      entries.push_back(std::make_shared<ItemResultData>(static_cast<Dev::RewardType>(i % 12), BigDouble(i)));
  }
  for (auto _ : state) benchmark::DoNotOptimize(RebuildItemResults::ReturnItems(entries, 2));
}
BENCHMARK(BM_ReturnItems)->Unit(benchmark::kMicrosecond);

void BM_RewardPopupFrame(benchmark::State& state) {
  bench::BootedGame game(InventoryUp);
  if (!InventoryUp()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (int i = 0; i < 600 && engine::SceneManager::GetSceneByName("Loading"); ++i) game.runtime->Tick();
  std::vector<ItemResultDataPtr> rows;
  for (int i = 0; i < 20; ++i)
    rows.push_back(std::make_shared<ItemResultData>(static_cast<Dev::RewardType>(i), BigDouble(1000 + i)));
  Popup_Reward* popup = Popup_Reward::Open(rows);
  if (!popup) {
    state.SkipWithError("no popup");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 70 == 0) popup->Init(rows);  // the same 20 rows again before its bar runs out
    game.runtime->Tick();
  }
}
BENCHMARK(BM_RewardPopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
