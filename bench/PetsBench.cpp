// The cats' costs: loading every species and grade from saved records (parse, attack, affinity, option
// totals), the recommendation over the owned cats (apart from the deck it then sets and saves), and one
// cat kill with its saves and red-dot check. The store lives in a fresh folder under $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "combat/CombatRegistration.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/PoolingSystem.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "stages/StageManager.h"

namespace {
// A device with the cat tables of the content and a save owning every cat at level 5 with one option.
struct Device {
  std::filesystem::path dir;
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::Runtime> runtime;
  PetManager* pets = nullptr;
  Device() {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "pets-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    store = std::make_unique<engine::PreferenceStore>((dir / "prefs.db").string());
    engine::PlayerPrefs::Use(store.get());
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(0.02));
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    runtime->Tick();
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<ObscuredPrefsMonitor>();
    managers->AddComponent<EventManager>();
    static const std::set<std::string> used = {"Entity_NewCatList", "Entity_Affinity", "Entity_ContentOpen",
                                               "Entity_GlobalConfig"};
    TableManager::Loader folder = TableManager::FolderLoader(bench::BuiltContentDir() / "tables");
    auto* tables = managers->AddComponent<TableManager>(
        [folder](std::string address) -> engine::Task<std::optional<std::string>> {
          if (!used.count(address)) co_return std::nullopt;
          co_return co_await folder(address);
        });
    managers->AddComponent<StageManager>();
    engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();  // where removed cats wait
    RegisterCombatTemplates();  // the deck spawns its cats
    for (int i = 0; i < 100 && !tables->isInit; ++i) runtime->Tick();
    ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(5000));
    for (int s = 0; s < 5; ++s)
      for (int g = 0; g < 10; ++g)
        ObscuredPrefsManager::Set(PetItem::NewSaveKey(s, g),
                                  "{\"level\":5,\"count\":1,\"isFirstOpen\":true,\"killCount\":10,\"optionData\":"
                                  "{\"optionSlots\":[{\"options\":[{\"optionKey\":0,\"statType\":0,"
                                  "\"gradeType\":3,\"value\":0.25}]}]},\"dataVersion\":1}");
    pets = managers->AddComponent<PetManager>();
  }
  ~Device() {
    runtime.reset();
    engine::PlayerPrefs::Use(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_LoadEveryCatFromRecords(benchmark::State& state) {
  Device device;
  for (auto _ : state) {
    device.pets->InitPetGroups();
    device.pets->PetItemAllData();
    benchmark::DoNotOptimize(device.pets->GetTotalAffinityBonuses());
  }
}
BENCHMARK(BM_LoadEveryCatFromRecords)->Unit(benchmark::kMicrosecond);

void BM_RecommendationChoice(benchmark::State& state) {
  Device device;
  device.pets->InitPetGroups();
  for (auto _ : state) {
    for (PetGroup& group : device.pets->petGroups)
      for (PetItem& item : group.petItem) item.atk = 0;  // as at load: attack computed on first use
    device.pets->RankByPower();
    benchmark::DoNotOptimize(device.pets->petAttackRank.data());
  }
}
BENCHMARK(BM_RecommendationChoice)->Unit(benchmark::kMicrosecond);

void BM_RecommendationWithDeckAndSaves(benchmark::State& state) {
  Device device;
  device.pets->InitPetGroups();
  device.pets->RankByPower();
  for (auto _ : state) device.pets->SetPowerRank();  // every cat out, the chosen in, the presets saved
  state.counters["objects@end"] = static_cast<double>(engine::FindObjectsOfType<engine::Transform>(true).size());
}
BENCHMARK(BM_RecommendationWithDeckAndSaves)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);

void BM_OneCatKill(benchmark::State& state) {
  Device device;
  device.pets->InitPetGroups();
  PetItem* cat = device.pets->FindPetItem(2, 3);
  for (auto _ : state) cat->AddKillCount();
}
BENCHMARK(BM_OneCatKill)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace

IDLECATS_BENCHMARK_MAIN()
