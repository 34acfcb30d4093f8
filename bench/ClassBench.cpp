// Class options: one press of the dice over 24 open slots (class stage 25), each roll paid, drawn, shown and
// saved as the game does, with no slot locking itself so that every press rolls all 24 again.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/TableScene.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassHandleGrade.h"
#include "growth/ClassManager.h"
#include "growth/ClassUp.h"
#include "growth/UpgradeClassSlot.h"
#include "stages/StageManager.h"

namespace {

constexpr int kClassStage = 25;  // slots 0 to 23 earned

// A game scene with the real stage, class-option and configuration tables, a wallet, the class manager and
// a class screen with one slot view per class-dungeon row.
struct ClassScene {
  bench::TableScene scene{"Entity_Stage", "Entity_ClassItem", "Entity_GlobalConfig", "Entity_Localization"};
  GoodsManager* goods = nullptr;
  ClassManager* classes = nullptr;
  ClassUp* screen = nullptr;

  ClassScene() {
    TableManager* tables = scene.tables;
    engine::Runtime& rt = scene.rt;
    engine::GameObject* go = engine::GameObject::Create("Managers");
    goods = go->AddComponent<GoodsManager>();
    auto* stages = go->AddComponent<StageManager>();
    classes = go->AddComponent<ClassManager>();
    for (int i = 0; i < 600 && !(tables->isInit && goods->IsInit && stages->isInit && classes->isInit); ++i) rt.Tick();
    if (!classes->isInit || classes->classData.size() < static_cast<size_t>(kClassStage)) std::abort();
    stages->SetStage(Dev::StageType::DungeonClass, kClassStage);
    goods->goodsDatas[static_cast<size_t>(Dev::RewardType::OptionDice)].SetValue(BigDouble(1e12));

    engine::GameObject* screenGo = engine::GameObject::Create<engine::RectTransform>("Popup_ClassUp");
    screenGo->SetActive(false);
    screen = screenGo->AddComponent<ClassUp>();
    screen->btnText = engine::GameObject::Create<engine::RectTransform>("Price", &screenGo->transform())
                          ->AddComponent<engine::Text>();
    for (size_t i = 0; i < classes->classData.size(); ++i) {
      engine::GameObject* slotGo =
          engine::GameObject::Create<engine::RectTransform>("UpgradeClassSlot_" + std::to_string(i), &screenGo->transform());
      slotGo->SetActive(false);
      auto* slot = slotGo->AddComponent<UpgradeClassSlot>();
      slot->slotIdx = static_cast<int>(i);
      auto label = [slotGo](const char* name) {
        return engine::GameObject::Create<engine::RectTransform>(name, &slotGo->transform())->AddComponent<engine::Text>();
      };
      slot->descTmp = label("Desc");
      slot->gradeTmp = label("Grade");
      slot->lockbtnTmp = label("NotEarned");
      slotGo->SetActive(true);
      screen->upgradeClassSlots.emplace_back(slot);
    }
    screenGo->SetActive(true);
    for (int i = 0; i < 10; ++i) rt.Tick();
    ClassHandleGrade::HandleGradeNum = 100;  // above every grade: no roll locks its slot
  }
  ~ClassScene() {
    ClassHandleGrade::HandleGradeNum = 0;
  }
};

ClassScene& Scene() {
  static ClassScene scene;
  return scene;
}

void BM_DicePress24OpenSlots(benchmark::State& state) {
  ClassScene& scene = Scene();
  const BigDouble before = scene.goods->GetGoodsValue(Dev::RewardType::OptionDice);
  for (auto _ : state) scene.screen->RandomDice();
  const double spent = (before - scene.goods->GetGoodsValue(Dev::RewardType::OptionDice)).ToDouble();
  state.counters["rolls/press"] = spent / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DicePress24OpenSlots)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
