// The battle's arithmetic and feedback under load: a hit record for the hero and for a cat, the stat
// recomputation, one DPS record, a DPS viewer frame (team gauge and seven rows) over 60 s of hits, and the
// pooled numbers of 100,000 hits (objects and resident memory after warm-up against after the run).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/AttackClass.h"
#include "combat/CombatTemplates.h"
#include "combat/DpsService.h"
#include "combat/DpsViewer.h"
#include "combat/StatData.h"
#include "combat/UIEffectUtil.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassManager.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/EvolveManager.h"
#include "growth/RingManager.h"
#include "growth/UpgradeManager.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"
#include "ui/CanvasSystem.h"

namespace {

// A game scene holding the stat sources with tables written in code, the canvas and the pools.
struct BattleScene {
  // Declared first, so it is destroyed last: the other members go while the runtime still exists.
  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(1.0 / 60)};
  std::unique_ptr<engine::PreferenceStore> store;
  std::string storePath;
  CanvasSystem* canvases = nullptr;
  PoolingSystem* pools = nullptr;
  PetManager* pets = nullptr;

  BattleScene() {
    engine::Log::SetQuiet(true);
    // mkdtemp overwrites the six X characters in place, so this must be a writable array and not a
    // pointer to a literal. Each process gets a directory of its own, which the destructor deletes
    // whole.
    char dir[] = "/tmp/combat-bench-XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    storePath = std::string(dir) + "/prefs.db";
    store = std::make_unique<engine::PreferenceStore>(storePath);
    // PlayerPrefs is handed a plain pointer while the scene keeps ownership, so the destructor has
    // to detach it before the store goes.
    engine::PlayerPrefs::Use(store.get());
    engine::PlayerPrefs::SetBool("Setting_PowerSaving", true);  // numbers shown
    // The empty builder gives a scene with no objects of its own; everything in it is added by
    // hand below.
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    rt.Tick();
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    // Answers every request with no text, so the tables the benchmarks rely on are the ones built
    // in code further down.
    TableManager::Loader none = [](std::string) -> engine::Task<std::optional<std::string>> { co_return std::nullopt; };
    auto* tables = engine::GameObject::Create("TableManager")->AddComponent<TableManager>(none);
    engine::GameObject* go = engine::GameObject::Create("Managers");
    auto* upgrades = go->AddComponent<UpgradeManager>();
    go->AddComponent<EvolveManager>();
    auto* rings = go->AddComponent<RingManager>();
    pets = go->AddComponent<PetManager>();
    go->AddComponent<EquipManager>();
    go->AddComponent<ClassManager>();
    go->AddComponent<CostumeManager>();
    go->AddComponent<CallectManager>();
    rt.Tick();
    tables->entityGrowth = std::make_shared<Entity_Growth>();
    Entity_Growth::Sheet growth, tgrowth;
    auto row = [](float start, float up) {
      Entity_Growth::Param p;
      p.startValue = start;
      p.levelUpValue = up;
      p.per = 1;
      return p;
    };
    // Sheet 0 gets 13 rows starting at 10 and rising by 2, sheet 1 gets 8 rows starting at 1 and
    // rising by 0.5; the order in the sheets list below decides which is which.
    for (int s = 0; s < 13; ++s) growth.list.push_back(row(10, 2));
    for (int t = 0; t < 8; ++t) tgrowth.list.push_back(row(1, 0.5f));
    tables->entityGrowth->sheets = {growth, tgrowth};
    tables->entityNewCatList = std::make_shared<Entity_NewCatList>();
    for (int g = 0; g < 6; ++g) {
      Entity_NewCatList::Sheet sheet;
      for (int r = 0; r < 10; ++r) {
        Entity_NewCatList::Param p;
        p.startValue = 1.5f;
        p.levelUpValue = 0.1f;
        sheet.list.push_back(p);
      }
      tables->entityNewCatList->sheets.push_back(sheet);
    }
    upgrades->InitDatas();
    for (auto& d : upgrades->growthDatas) d.Lv = 50;
    rings->InitStones();
    pets->InitPetGroups();
    // Fills slots 0 to 5 with the same grade, matching the six cat ids 0 to 5 that the DPS
    // benchmarks record.
    for (int slot = 0; slot < 6; ++slot) pets->petSlotDic[slot] = PetSlotData(slot, Dev::PetGradeType::B);
    DataSoManager::Load(DataSoManager::kPath)->StatData->Init();

    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject* cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->AddComponent<engine::Camera>();
    cameraGo->transform().SetPosition({0, 3, -8});
    canvases = engine::GameObject::Create("CanvasSystem")->AddComponent<CanvasSystem>();
    engine::GameObject* canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    canvases->canvas = &canvasGo->transform();
    canvases->DamageTextAnchor = &engine::GameObject::Create<engine::RectTransform>("DamageTextAnchor", &canvasGo->transform())->transform();
    pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
    CombatTemplates::Register();
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    DpsService::ResetRun();
  }
  // The order matters: PlayerPrefs lets go of the store, the store is destroyed, and only then is
  // its directory removed. Left to the member destructors, the store would outlive its own file,
  // because they run after this body.
  ~BattleScene() {
    engine::PlayerPrefs::Use(nullptr);
    store.reset();
    std::filesystem::remove_all(std::filesystem::path(storePath).parent_path());
  }
};

// Built on the first call and shared by every benchmark until the process exits. Benchmarks call
// it before their timed loop so the set-up is not measured. State carries over from one to the
// next, which is why those that record hits reset the DPS run themselves.
BattleScene& Scene() {
  static BattleScene scene;
  return scene;
}

// Game time moved by hand: a frame's worth without running the rest of a frame.
void AdvanceTime(double seconds) { engine::Time::Current().time += seconds; }

void BM_GetAttackData_Hero(benchmark::State& state) {
  Scene();
  // Seeded anew on each call, so every run of the benchmark draws the same sequence.
  engine::Random random(7);
  for (auto _ : state) benchmark::DoNotOptimize(AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, random));
}
BENCHMARK(BM_GetAttackData_Hero);

void BM_GetAttackData_Cat(benchmark::State& state) {
  Scene();
  engine::Random random(7);
  for (auto _ : state) benchmark::DoNotOptimize(AttackClass::GetAttackData(PlayerType::pet, 3, 3, false, random));
}
BENCHMARK(BM_GetAttackData_Cat);

void BM_StatDataInit(benchmark::State& state) {
  Scene();
  // Looked up once outside the loop, so only the recomputation is timed.
  StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  for (auto _ : state) stats.Init();
}
BENCHMARK(BM_StatDataInit)->Unit(benchmark::kMicrosecond);

void BM_DpsServiceRecord(benchmark::State& state) {
  Scene();
  DpsService::ResetRun();
  int i = 0;
  for (auto _ : state) {
    // The attacker id cycles through -1 for the hero and 0 to 5 for the cats: i = 0 gives -1, i =
    // 6 gives 5, i = 7 gives -1 again.
    DpsService::Record(i % 7 - 1, BigDouble(1234.0 + i));
    if (++i % 20 == 0) AdvanceTime(1.0 / 60);  // 1,200 hits a second
  }
  DpsService::ResetRun();
}
BENCHMARK(BM_DpsServiceRecord);

// The viewer's frame: the team gauge and seven rows (the hero and six cats) over 60 s of hits at the given
// rate, the frame's own new hits recorded too.
void BM_DpsViewerFrame(benchmark::State& state) {
  BattleScene& scene = Scene();
  DpsService::ResetRun();
  const double rate = static_cast<double>(state.range(0));
  engine::GameObject* viewer = DpsViewerScreen::Build(scene.canvases->canvas.get());
  viewer->SetActive(true);
  // These components are updated directly, so the timing holds the viewer's own work and not a
  // whole engine frame.
  std::vector<engine::Component*> parts;
  parts.push_back(viewer->GetComponentInChildren<DpsGauge>(true));
  for (DpsRowForAttacker* row : viewer->GetComponentsInChildren<DpsRowForAttacker>(true)) parts.push_back(row);
  double owed = 0;
  int n = 0;
  auto frameOfHits = [&] {
    AdvanceTime(1.0 / 60);
    // The fraction of a hit left over is carried to the next frame, which keeps the average rate
    // exact. At 50 a second each frame adds 0.83: the first records nothing, the second reaches
    // 1.67, records one and keeps 0.67. At 1,000 a second frames record 16 or 17.
    for (owed += rate / 60; owed >= 1; owed -= 1, ++n) DpsService::Record(n % 7 - 1, BigDouble(1000.0 + n % 97));
  };
  for (int f = 0; f < 60 * 60; ++f) frameOfHits();  // 60 s of hits before measuring
  for (auto _ : state) {
    frameOfHits();
    for (engine::Component* c : parts) c->Update();
  }
  state.counters["queued_team_hits"] = static_cast<double>(DpsService::Team().QueuedHits());
  // A frame is run after the Destroy, before another run builds a new viewer under the same
  // canvas.
  engine::GameObject::Destroy(viewer);
  scene.rt.Tick();
  DpsService::ResetRun();
}
// The argument is the hit rate per second.
BENCHMARK(BM_DpsViewerFrame)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Reads the second field of statm, the resident size in pages. Gives 0 if the file can't be opened
// or parsed.
long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // Converts pages to kB for 4 kB pages: 25,600 pages give 102,400.
  return resident * 4;
}

// 100,000 hits with their numbers, 20 a frame, each number back in its pool after its delay.
void BM_PooledNumbersStayFlat(benchmark::State& state) {
  BattleScene& scene = Scene();
  engine::Random random(11);
  // Kept outside the lambda so the count, and with it the 20-hit frame rhythm, runs on from the
  // warm-up into the measured part.
  int hits = 0;
  auto frames = [&](int count) {
    // The count is in hits, not frames: a frame is ticked after every twentieth.
    for (int i = 0; i < count; ++i) {
      const AttackData hit = AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, random);
      DpsService::Record(-1, hit.ResultData);
      // The x position steps through -4 to 4 with the hit count, spreading the numbers over nine
      // places.
      UIEffectUtil::ShowDamageText(FormatHelper::Format(hit.ResultData, 2, true),
                                   {static_cast<float>(hits % 9) - 4, 1.5f, 2}, static_cast<int>(hit.damageType));
      if (++hits % 20 == 0) scene.rt.Tick();
    }
  };
  for (auto _ : state) {
    // 80,000 hits at 20 a frame are 4,000 frames, about 67 s of game time and so past the 60 s
    // mark.
    frames(80000);  // warm-up: every pool filled and the meters' 60 s of hits reached
    const size_t objectsBefore = engine::ObjectTable::LiveCount();
    const long rssBefore = ResidentKb();
    frames(100000);
    state.counters["objects_after_warmup"] = static_cast<double>(objectsBefore);
    state.counters["objects_after_100k"] = static_cast<double>(engine::ObjectTable::LiveCount());
    state.counters["rss_kb_after_warmup"] = static_cast<double>(rssBefore);
    state.counters["rss_kb_after_100k"] = static_cast<double>(ResidentKb());
  }
  DpsService::ResetRun();
}
// One iteration is already 180,000 hits. The time reported includes the warm-up, so the before and
// after counters are the result to read.
BENCHMARK(BM_PooledNumbersStayFlat)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
