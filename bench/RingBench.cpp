// The rings on the booted game screen, headless: one stone purchase as the ring window makes it (prices,
// wallet, setter, save, value, events, redraw; goal: at most 100 µs) and one frame of the angel ring's
// charge (its time, text and gauge; goal: at most 3 µs).
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/GoodsManager.h"
#include "growth/AngelRing.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/RingManager.h"
#include "growth/RingMenu.h"
#include "ui/MenuOpener.h"

namespace {

bool RingsReady() {
  const RingManager* rings = RingManager::Instance();
  return rings && rings->isInit && rings->angelRing;
}
struct BootedGame : bench::BootedGame {
  BootedGame() : bench::BootedGame(RingsReady) {
    for (int i = 0; i < 600 && engine::SceneManager::GetSceneByName("Loading"); ++i) runtime->Tick();
  }
};

void BM_StonePurchase(benchmark::State& state) {
  BootedGame game;
  engine::GameObject* go = RingsReady() ? MenuOpener::CreateMenu(PopUp_Full_Upgrade::kTemplate) : nullptr;
  PopUp_Full_Upgrade* screen = go ? go->GetComponent<PopUp_Full_Upgrade>() : nullptr;
  if (!screen) {
    state.SkipWithError("the screen did not open");
    return;
  }
  screen->Init(PopUp_Full_Upgrade_Menu::Ring);
  for (int i = 0; i < 10; ++i) game.runtime->Tick();
  RingMenu* menu = screen->ringMenu.get();
  RingManager* rings = RingManager::Instance();
  auto& goods = GoodsManager::Instance()->GoodsDatas();
  for (Dev::RewardType t : {Dev::RewardType::AttackStone, Dev::RewardType::MagicPowder})
    goods[static_cast<size_t>(t)].SetValue(engine::BigDouble(1e12));
  StoneData& stone = rings->stoneData[0];
  int bought = 0;
  for (auto _ : state) {
    if (stone.lv >= StoneData::kMaxLv) {
      state.PauseTiming();
      stone.ResetLv();
      state.ResumeTiming();
    }
    bought += menu->Upgrade();
  }
  state.counters["bought"] = bought;
}
BENCHMARK(BM_StonePurchase)->Unit(benchmark::kMicrosecond);

void BM_AngelRingChargingFrame(benchmark::State& state) {
  BootedGame game;
  if (!RingsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  AngelRing* ring = RingManager::Instance()->angelRing.get();
  ring->ringCoolTime = 1e9f;  // never full
  Dev::IsPlay = true;
  for (auto _ : state) benchmark::DoNotOptimize(ring->ChargeFrame());
}
BENCHMARK(BM_AngelRingChargingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
