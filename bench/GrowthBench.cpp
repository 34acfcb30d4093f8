// Stat growth: one purchase as the game makes it (price, wallet, saves, toast with the stat recompute),
// its saves and its text refresh apart, and the closed-form price of ten levels.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/TableScene.h"

#include <stdlib.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "combat/StatData.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthCost.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeManager.h"

namespace {

// A game scene with the real growth table, a wallet and the attack row's slot with its labels.
struct GrowthScene {
  bench::TableScene scene{"Entity_Growth", "Entity_GlobalConfig", "Entity_Localization"};
  UpgradeManager* upgrades = nullptr;
  GoodsManager* goods = nullptr;
  StatUpgradeSlot* slot = nullptr;

  GrowthScene() {
    TableManager* tables = scene.tables;
    engine::Runtime& rt = scene.rt;
    engine::GameObject* go = engine::GameObject::Create("Managers");
    goods = go->AddComponent<GoodsManager>();
    upgrades = go->AddComponent<UpgradeManager>();
    for (int i = 0; i < 600 && !(tables->isInit && goods->IsInit && upgrades->isInit); ++i) rt.Tick();
    if (!upgrades->isInit || !tables->entityGrowth) std::abort();
    // A price that stays put and no maximum, so every iteration buys the same step.
    auto& row = tables->entityGrowth->sheets[0].list[0];
    row.levelUpCostIncreaseFactor = 1;
    row.maxLevel = INT_MAX;
    goods->goodsDatas[0].SetValue(BigDouble(1, 200));

    engine::GameObject* slotGo = engine::GameObject::Create<engine::RectTransform>("StatUpgradeSlot_Atk");
    slotGo->SetActive(false);
    slot = slotGo->AddComponent<StatUpgradeSlot>();
    slot->slotIdx = 0;
    auto label = [slotGo](const char* name) {
      return engine::GameObject::Create<engine::RectTransform>(name, &slotGo->transform())->AddComponent<engine::Text>();
    };
    slot->descTitleTmp = label("Title");
    slot->descTmp = label("Desc");
    slot->lvTmp = label("Lv");
    slot->nextTmp = label("Next");
    slotGo->SetActive(true);
    rt.Tick();
  }
  ~GrowthScene() {
    *DataSoManager::Load(DataSoManager::kPath)->StatData = StatData();
  }
};

GrowthScene& Scene() {
  static GrowthScene scene;
  return scene;
}

void BM_StatPurchase(benchmark::State& state) {
  GrowthScene& scene = Scene();
  for (auto _ : state) scene.slot->Upgrade();
  state.counters["level"] = scene.upgrades->growthDatas[0].Lv;
}
BENCHMARK(BM_StatPurchase)->Unit(benchmark::kMicrosecond);

// The purchase's saves: the wallet's amount and the level with its open state.
void BM_StatPurchaseSaves(benchmark::State& state) {
  GrowthScene& scene = Scene();
  GoodsData& gold = scene.goods->goodsDatas[0];
  GrowthData& atk = scene.upgrades->growthDatas[0];
  for (auto _ : state) {  // new values each time, as a purchase writes them
    gold.value -= BigDouble(1, 190);
    gold.Save();
    ++atk.Lv;
    atk.Save();
  }
}
BENCHMARK(BM_StatPurchaseSaves)->Unit(benchmark::kMicrosecond);

// The slot's text refresh after a purchase (with the stat recompute it makes).
void BM_StatSlotRefresh(benchmark::State& state) {
  GrowthScene& scene = Scene();
  for (auto _ : state) scene.slot->Init();
}
BENCHMARK(BM_StatSlotRefresh)->Unit(benchmark::kMicrosecond);

void BM_TenLevelsClosedForm(benchmark::State& state) {
  int lv = 0;
  for (auto _ : state) {
    const BigDouble first = GrowthCost::FirstStep(5, 1.05, lv);
    benchmark::DoNotOptimize(GrowthCost::GeometricSum(first, BigDouble(1.05), 10));
    lv = (lv + 997) & 0xffff;
  }
}
BENCHMARK(BM_TenLevelsClosedForm);

void BM_TenLevelsSummed(benchmark::State& state) {
  int lv = 0;
  for (auto _ : state) {
    BigDouble term = GrowthCost::FirstStep(5, 1.05, lv), sum;
    for (int i = 0; i < 10; ++i, term *= BigDouble(1.05)) sum += term;
    benchmark::DoNotOptimize(sum);
    lv = (lv + 997) & 0xffff;
  }
}
BENCHMARK(BM_TenLevelsSummed);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
