// The dungeons headless on one core.
// BM_CandyRun: one whole 30-second candy run (the hero, six cats and the boss that cannot die, damage numbers
// and effects shown), from the spawner's start to the time-out; the scene is built and torn down outside the
// timing. `cpu/game_s` is the CPU time per second of game time (goal: at most 5 ms).
// BM_ResultPopupPooled: one result popup opened on the canvas, shown a frame and returned to its pool; run
// 1,000 times on one scene. The counters give the live objects and the resident memory after the first 10
// and after all 1,000 openings (goal: flat), and the grants still kept. The scene has no server: with
// argument 0 the kept grant is dropped after each popup, as a server's answer would (outside the timing);
// with 1 every grant stays kept and each popup sends all of them again, as while the server is away.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/DataSoManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "stages/DungeonManager.h"
#include "stages/Monster_DungeonCandy.h"
#include "stages/StageSpawn_DungeonCandy.h"
#include "tests/stages/DungeonBattleScene.h"

namespace {

constexpr double kRunSeconds = 30;
constexpr int kCats = 6;

// Resident memory of this process, kB.
double ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// Every object alive in the loaded scenes, active or not.
double LiveObjects() { return static_cast<double>(engine::FindObjectsOfType<engine::Transform>(true).size()); }

// The candy dungeon with the hero beside its boss and six cats behind him, the run not started yet.
struct CandyRun {
  CandyRun() : battle(Dev::StageType::DungeonCandy) {
    BattleScene& scene = *battle.scene;
    engine::PlayerPrefs::SetBool("Setting_PowerSaving", true);  // numbers and effects shown: the dearer case
    scene.tables->entityGlobalConfig->keyValueManager.AddData("dungeonCandyTime", ValueType::Float,
                                                              std::to_string(kRunSeconds));
    Player_Normal* hero = scene.players->player.get();
    const float x = StageSpawn_DungeonCandy::kBossPosition.x - 3;
    hero->transform().SetPosition({x, 0, Player_Normal::kStartZ});
    const int species[kCats] = {0, 1, 2, 3, 4, 1};
    for (int i = 0; i < kCats; ++i)
      scene.PlaceCat(species[i], static_cast<Dev::PetGradeType>(i), i, {x - 1 - 0.6f * i, 0, 0.2f + 0.5f * (i % 3)});
  }
  DungeonBattleScene battle;
};

void BM_CandyRun(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  bool ended = true, hit = true;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<CandyRun> run(std::in_place);
    state.ResumeTiming();
    run->battle.Start<StageSpawn_DungeonCandy>();
    run->battle.scene->Seconds(kRunSeconds);
    state.PauseTiming();
    const Monster_DungeonCandy* boss = engine::FindObjectOfType<Monster_DungeonCandy>();
    hit = hit && boss && boss->TotalDamage() > engine::BigDouble(0);
    run->battle.scene->Seconds(4);  // the hero's death routine opens the result popup
    ended = ended && DungeonBattleScene::Result() != nullptr;
    run.reset();
    state.ResumeTiming();
  }
  if (!hit) state.SkipWithError("a run dealt the boss no damage");
  if (!ended) state.SkipWithError("a run did not end in its result popup");
  state.counters["cpu/game_s"] =
      benchmark::Counter(kRunSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CandyRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResultPopupPooled(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  DungeonBattleScene battle(Dev::StageType::DungeonCandy);
  const bool serverAway = state.range(0) == 1;
  const ItemResultData reward(Dev::RewardType::Candy, engine::BigDouble(100));
  int opened = 0;
  bool pooled = true;
  double objectsAt10 = 0, rssAt10 = 0;
  for (auto _ : state) {
    ui_Popup_DungeonReward::Open("캔디던전보상", reward, Dev::StageFlowType::DungeonCandy_End,
                                 Dev::RewardType::CandyDungeonTicket);
    battle.scene->Frames(1);
    ui_Popup_DungeonReward* popup = DungeonBattleScene::Result();
    Pooling* link = popup ? popup->pooling.get() : nullptr;
    if (!link) {
      pooled = false;
      break;
    }
    popup->StopAllCoroutines();  // as its close does
    link->SetPooling();
    battle.scene->Frames(1);
    if (!serverAway) {
      state.PauseTiming();
      ObscuredPrefsManager::DeleteKey(DungeonManager::kPendingGrantsKey);
      state.ResumeTiming();
    }
    if (++opened == 10) {
      objectsAt10 = LiveObjects();
      rssAt10 = ResidentKb();
    }
  }
  if (!pooled) {
    state.SkipWithError("the popup did not open or has no pool link");
    return;
  }
  state.counters["objects@10"] = objectsAt10;
  state.counters["objects@end"] = LiveObjects();
  state.counters["rssKb@10"] = rssAt10;
  state.counters["rssKb@end"] = ResidentKb();
  state.counters["pendingGrants"] = static_cast<double>(DungeonManager::PendingGrants().size());
}
BENCHMARK(BM_ResultPopupPooled)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
