// The shop: its popup built with its thirty cards and their first frame (goal: at most 30 ms), and a frame in
// which thirty cards count their covers down (goal: at most 200 us), every frame a game second so each card
// writes its cover in each one.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/TableScene.h"
#include "economy/PopUp_Full_Shop.h"
#include "economy/ShopManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ShopBuyType.h"
#include "foundation/tables/TableManager.h"

namespace {

struct ShopScene {
  bench::TableScene scene;
  ShopManager* shop = nullptr;
  engine::GameObject* canvas = nullptr;
  explicit ShopScene(double step) : scene({"Entity_ShopPackage"}, step) {
    shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    for (int i = 0; i < 600 && !shop->isInit; ++i) scene.rt.Tick();  // no server: an empty record
    canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  bool Ready() const { return shop->isInit && scene.tables->entityShop; }
  PopUp_Full_Shop* Build() {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(PopUp_Full_Shop::kTemplate, &canvas->transform());
    PopUp_Full_Shop::Build(*go);
    return go->GetComponent<PopUp_Full_Shop>();
  }
};

void BM_ShopOpen(benchmark::State& state) {
  ShopScene s(1.0 / 60);
  if (!s.Ready()) {
    state.SkipWithError("no shop table");
    return;
  }
  size_t cards = 0;
  for (auto _ : state) {
    PopUp_Full_Shop* popup = s.Build();
    s.scene.rt.Tick();  // the cards' first frame: their set-up and the layout
    cards = popup->slots.size();
    state.PauseTiming();
    engine::GameObject::Destroy(popup->gameObject());
    s.scene.rt.Tick();
    state.ResumeTiming();
  }
  state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond);

void BM_ShopFrameThirtyCountdowns(benchmark::State& state) {
  ShopScene s(1.0);
  if (!s.Ready()) {
    state.SkipWithError("no shop table");
    return;
  }
  // Every card a running timed product, bought a day before it lapses.
  const engine::DateTime now = ShopManager::Now();
  engine::DateTime until = now;
  until.ticks += engine::DateTime::kTicksPerDay;
  for (auto& sheet : s.scene.tables->entityShop->sheets)
    for (auto& row : sheet.list) {
      row.buyType = static_cast<int>(ShopBuyType::expire);
      row.buyTypeCount = 1;
      s.shop->ShopServerData[row.productId] = {1, engine::FormatDateTime(now, "o"), engine::FormatDateTime(until, "o")};
    }
  PopUp_Full_Shop* popup = s.Build();
  for (int i = 0; i < 3; ++i) s.scene.rt.Tick();  // set up, covers shown
  int counting = 0;
  for (const auto& slot : popup->slots) counting += slot->purchaseGo->activeSelf();
  for (auto _ : state) s.scene.rt.Tick();
  state.counters["countdowns"] = counting;
}
BENCHMARK(BM_ShopFrameThirtyCountdowns)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
