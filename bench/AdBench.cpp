// The ads: the three buff countdowns with their saves per game second on a scene of the ad manager alone
// (against the same second without buffs; goal: at most 20 us more), the same on the booted game (its badges
// drawn too), the ad popup built and opened (goal: at most 20 ms), and a press of a goods slot to its granted
// reward against the embedded server, the ad's own showing not timed (goal: at most 30 ms).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "bench/ServedGame.h"
#include "bench/TableScene.h"
#include "economy/ShopManager.h"
#include "economy/AdManager.h"
#include "economy/AdSlot.h"
#include "economy/AdmobManager.h"
#include "economy/Popup_Ad.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Dev.h"
#include "platform/AdServiceStandIn.h"
#include "rewards/KeptGrants.h"
#include "ui/MenuOpener.h"

namespace {

bool AdsReady() {
  const AdManager* ads = AdManager::Instance();
  return ads && ads->isInit;
}

constexpr int kFramesPerSecond = 60;  // the booted game's step is 1/60 s

// One game second; with `buffs` the three run all the time (restarted long before they could end).
void GameSecond(benchmark::State& state, bool buffs) {
  bench::BootedGame game(AdsReady);
  if (!AdsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  AdManager* ads = AdManager::Instance();
  Dev::IsPlay = true;
  if (buffs)
    for (AdProductType type : {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp})
      ads->StartAd(type, true);
  for (int i = 0; i < kFramesPerSecond; ++i) game.runtime->Tick();
  int seconds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerSecond; ++i) game.runtime->Tick();
    if (buffs && ++seconds % 600 == 0) {
      state.PauseTiming();
      for (AdProductType type : {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp})
        ads->StartAd(type, true);
      state.ResumeTiming();
    }
  }
  state.counters["all_buff"] = ads->IsAngelAllBuff() ? 1 : 0;
}
void BM_GameSecondWithThreeBuffs(benchmark::State& state) { GameSecond(state, true); }
void BM_GameSecondWithoutBuffs(benchmark::State& state) { GameSecond(state, false); }
BENCHMARK(BM_GameSecondWithThreeBuffs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSecondWithoutBuffs)->Unit(benchmark::kMicrosecond);

// The countdowns alone: the ad table and the shop, the three buffs running, one game second a pass.
void CountdownSecond(benchmark::State& state, bool buffs) {
  bench::TableScene scene({"Entity_Ad", "Entity_GlobalConfig"});
  engine::GameObject* go = engine::GameObject::Create("Managers");
  go->AddComponent<ShopManager>();
  AdManager* ads = go->AddComponent<AdManager>();
  for (int i = 0; i < 600 && !ads->isInit; ++i) scene.rt.Tick();
  if (!ads->isInit) {
    state.SkipWithError("the ads did not start");
    return;
  }
  Dev::IsPlay = true;
  if (buffs)
    for (AdProductType type : {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp})
      ads->StartAd(type, true);
  int seconds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerSecond; ++i) scene.rt.Tick();
    if (buffs && ++seconds % 600 == 0) {
      state.PauseTiming();
      for (AdProductType type : {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp})
        ads->StartAd(type, true);
      state.ResumeTiming();
    }
  }
  Dev::IsPlay = false;
  state.counters["all_buff"] = ads->IsAngelAllBuff() ? 1 : 0;
}
void BM_CountdownSecondThreeBuffs(benchmark::State& state) { CountdownSecond(state, true); }
void BM_CountdownSecondNoBuffs(benchmark::State& state) { CountdownSecond(state, false); }
BENCHMARK(BM_CountdownSecondThreeBuffs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountdownSecondNoBuffs)->Unit(benchmark::kMicrosecond);

// "Popup_Ad" built from its template and enabled: its 18 slots set up from the table and the day counts.
void BM_PopupAdOpen(benchmark::State& state) {
  bench::BootedGame game(AdsReady);
  if (!AdsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(Popup_Ad::kTemplate);
    Popup_Ad::Build(*go);
    state.PauseTiming();
    engine::GameObject::Destroy(go);
    game.runtime->Tick();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PopupAdOpen)->Unit(benchmark::kMillisecond);

// The goods slots of the open "Popup_Ad" pressed in the claim-all's order while uses are left: from the press
// until the use is counted on the server and its goods' grant answered (the kept grant gone again). The
// frames while the ad shows are not timed; the rest of the press (its last second) runs untimed too.
void BM_AdPressToGrantedReward(benchmark::State& state) {
  AdServiceStandIn::settings = {};
  bench::ServedGame game(AdsReady);
  if (!game.ready()) return state.SkipWithError("the game did not start");
  engine::GameObject* popup = MenuOpener::CreateMenu(Popup_Ad::kTemplate);
  if (!popup) return state.SkipWithError("no ad popup");
  for (int i = 0; i < 120; ++i) game.runtime->Tick();  // the first ad has loaded
  const std::vector<AdProductType>& order = AdManager::ClaimAllOrder();
  size_t next = 0;
  int granted = 0;
  for (auto _ : state) {
    AdManager* ads = AdManager::Instance();
    while (next < order.size() && ads->LimitReached(order[next])) ++next;
    engine::Transform* at = next < order.size() ? popup->transform().Find("Slot_" + EnumToString(order[next])) : nullptr;
    AdSlot* slot = at ? at->gameObject()->GetComponent<AdSlot>() : nullptr;
    if (!slot) return state.SkipWithError("no goods slot with uses left");
    slot->Purchase();
    bool kept = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      const bool showing = AdUtil::IsAdShowing;
      if (showing) state.PauseTiming();
      game.runtime->Tick();
      if (showing) state.ResumeTiming();
      const bool keptNow = !KeptGrants::Kept().empty();
      if (kept && !keptNow) {
        ++granted;
        break;
      }
      kept = kept || keptNow;
    }
    state.PauseTiming();
    for (int frame = 0; frame < 60 * 60 && AdManager::purchasesRunning > 0; ++frame) game.runtime->Tick();
    state.ResumeTiming();
  }
  if (granted != static_cast<int>(state.iterations())) state.SkipWithError("a press was not granted");
}
// Within the 90 uses a day of the 18 goods products.
BENCHMARK(BM_AdPressToGrantedReward)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
