// The mail box and the reward popups on the booted game screen, headless: opening the mail box over 100
// mails (goal: at most 10 ms) and opening it again (at most 3 ms), merging a reward list of 1,000 entries
// (at most 0.5 ms), a game-screen frame with a reward popup of 20 rows (at most 1 ms), and the claim-all of
// 100 mails against the embedded server: its longest frame's main-thread work (at most 5 ms) and its
// requests (at most 102).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "bench/ServedGame.h"
#include "backend/Server.h"
#include "backend/inventory/Inventory.h"
#include "combat/PlayerSystem.h"
#include "engine/core/GameObject.h"
#include "platform/PlayFabSettings.h"
#include "server/PlayFabLogin.h"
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

// 100 operator grants of 100 gold, the mail box opened over them, then its claim-all: timed from the
// press until the box is empty and the reward popup shows; the longest frame is the main thread's work.
void BM_ClaimAllHundredMails(benchmark::State& state) {
  bench::ServedGame game([] {
    const PlayerSystem* players = PlayerSystem::Instance();
    const PlayFabLogin* login = PlayFabLogin::Instance();
    return players && players->player && login && !login->PlayFabID().empty() && PlayFabInventory::Instance();
  });
  if (!game.ready()) return state.SkipWithError("the game did not start");
  PlayFabInventory* cache = PlayFabInventory::Instance();
  const std::string player = PlayFabLogin::Instance()->PlayFabID();
  double longestMs = 0;
  uint64_t mostRequests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> ids(100, "DailyDungeonReward");
    backend::OperatorGrant(game.services->embeddedServer()->storage(), player, ids,
                           {{"DailyDungeonReward", {{"GoodsType", "Gold"}, {"GoodsValue", "100"}}}}, game.ServerMs());
    engine::GameObject* box = MenuOpener::CreateMenu(PopUp_FullPost::kTemplate);
    auto* post = box->GetComponent<PopUp_FullPost>();
    post->PlayfabInventory = cache;
    post->Init();
    for (int i = 0; i < 600 && post->SlotCount() != 100; ++i) game.runtime->Tick();
    if (post->SlotCount() != 100) return state.SkipWithError("the box does not list the 100 mails");
    const uint64_t requestsBefore = PlayFab::PlayFabSettings::requestsSent;
    state.ResumeTiming();
    post->GetAllPost();
    for (int frame = 0; frame < 60 * 60; ++frame) {
      const double start = bench::ThreadCpuMs();
      game.runtime->Tick();
      longestMs = std::max(longestMs, bench::ThreadCpuMs() - start);
      if (cache->MyInvenData.empty() && post->SlotCount() == 0 && Popup_Reward::Instance.get()) break;
    }
    state.PauseTiming();
    mostRequests = std::max(mostRequests, PlayFab::PlayFabSettings::requestsSent - requestsBefore);
    if (!Popup_Reward::Instance.get() || !cache->MyInvenData.empty()) return state.SkipWithError("the claim did not end");
    Popup_Reward::Instance->Pooling();
    engine::GameObject::Destroy(box);
    for (int i = 0; i < 10; ++i) game.runtime->Tick();
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["requests"] = static_cast<double>(mostRequests);
}
BENCHMARK(BM_ClaimAllHundredMails)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
