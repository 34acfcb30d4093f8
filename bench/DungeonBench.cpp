// The dungeons headless on one core.
// BM_CandyRun: one whole 30-second candy run (the hero, six cats and the boss that cannot die, damage numbers
// and effects shown), from the spawner's start to the time-out; the scene is built and torn down outside the
// timing. `cpu/game_s` is the CPU time per second of game time (goal: at most 5 ms).
// BM_ResultPopupPooled: one result popup opened on the canvas, shown a frame and returned to its pool; run
// 1,000 times on one scene. The counters give the live objects and the resident memory after the first 10
// and after all 1,000 openings (goal: flat), and the grants still kept. The scene has no server: with
// argument 0 the kept grant is dropped after each popup, as a server's answer would (outside the timing);
// with 1 every grant stays kept and each popup sends all of them again, as while the server is away.
// BM_DefenceRun: whole defence runs (the standing hero, six cats, 100 monsters walking in, numbers and effects
// shown; the blows land but take nothing) until the clear's result popup, 20 runs on fresh scenes.
// `cpu/game_s` as above (goal: at most 5 ms), `worstFrameMs` the slowest frame seen, the live objects at the
// first and the last clear and the resident memory after the first and the last run (goal: flat), and the
// engine objects still alive once a run's scene is gone (`leftAfterRun`, the most of any run: nothing may stay).
// BM_DamageRankHit: one counted hit on the damage-rank boss (the attack record delivered, the total, its
// event and the damage number); a frame every 100 hits lets the numbers return to their pool (untimed).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/DataSoManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "stages/DungeonManager.h"
#include "stages/Monster_DungeonCandy.h"
#include "stages/Monster_DungeonRank.h"
#include "stages/StageSpawn_DungeonCandy.h"
#include "stages/StageSpawn_DungeonDamageRank.h"
#include "stages/StageSpawn_DungeonDefence.h"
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

// ---- the damage-rank and defence dungeons

// The defence dungeon with the hero standing where it starts and six cats behind him, the run not started.
struct DefenceRun {
  explicit DefenceRun(std::uint64_t seed) : battle(Dev::StageType::DungeonDefence, seed) {
    BattleScene& scene = *battle.scene;
    engine::PlayerPrefs::SetBool("Setting_PowerSaving", true);
    Entity_Stage::Param& row = battle.Row(Dev::StageType::DungeonDefence, scene.stages->currentStage);
    row.time = 1000;  // measured to the clear, whatever the waves' pace
    // Their blows land but take nothing: a level-1 hero would fall long before the hundredth.
    for (int level : row.monsterLvWeights) battle.Row(Dev::StageType::Normal, level).mobAtk = 0;
    Player_Normal* hero = scene.players->player.get();
    hero->transform().SetPosition({0, 0, Player_Normal::kStartZ});
    const int species[kCats] = {0, 1, 2, 3, 4, 1};
    for (int i = 0; i < kCats; ++i)
      scene.PlaceCat(species[i], static_cast<Dev::PetGradeType>(i), i, {-1 - 0.6f * i, 0, 0.2f + 0.5f * (i % 3)});
  }
  DungeonBattleScene battle;
};

void BM_DefenceRun(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  using Clock = std::chrono::steady_clock;
  double gameSeconds = 0, worstMs = 0, rssFirst = 0, objectsFirst = 0, objectsLast = 0, leftAfterRun = 0;
  const size_t aliveBefore = engine::ObjectTable::LiveCount();
  bool cleared = true;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<DefenceRun> run(std::in_place, seed++);
    state.ResumeTiming();
    run->battle.Start<StageSpawn_DungeonDefence>();
    int frames = 0;
    // The popup is looked for only once all are out: a search of the scene each frame would be measured too.
    const SpawnManager& spawns = *run->battle.scene->spawns;
    while ((spawns.mobSpawnCount < StageSpawn_DungeonDefence::kSpawnLimit || !DungeonBattleScene::Result()) &&
           frames < 300 / BattleScene::kStep) {
      const Clock::time_point start = Clock::now();
      run->battle.scene->Frames(1);
      worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      ++frames;
    }
    state.PauseTiming();
    gameSeconds += frames * BattleScene::kStep;
    cleared = cleared && DungeonBattleScene::Result() && run->battle.scene->spawns->mobSpawnCount == 100;
    objectsLast = LiveObjects();
    if (objectsFirst == 0) objectsFirst = objectsLast;
    run.reset();
    leftAfterRun = std::max(leftAfterRun, static_cast<double>(engine::ObjectTable::LiveCount() - aliveBefore));
    if (rssFirst == 0) rssFirst = ResidentKb();
    state.ResumeTiming();
  }
  if (!cleared) state.SkipWithError("a run did not clear its 100 monsters");
  state.counters["cpu/game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["gameS/run"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["worstFrameMs"] = worstMs;
  state.counters["objects@1"] = objectsFirst;  // alive at the clear
  state.counters["objects@end"] = objectsLast;
  state.counters["rssKb@1"] = rssFirst;
  state.counters["rssKb@end"] = ResidentKb();
  state.counters["leftAfterRun"] = leftAfterRun;
}
BENCHMARK(BM_DefenceRun)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DamageRankHit(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  DungeonBattleScene battle(Dev::StageType::DungeonDamageRank);
  battle.Start<StageSpawn_DungeonDamageRank>();
  battle.scene->Seconds(1);
  Monster_DungeonRank* boss = engine::FindObjectOfType<Monster_DungeonRank>();
  if (!boss) {
    state.SkipWithError("no boss");
    return;
  }
  AttackData data;
  data.ResultData = engine::BigDouble(1.5e7);
  data.ResultBossData = data.ResultData;
  int hits = 0;
  for (auto _ : state) {
    boss->OnAtkData(data);
    if (++hits % 100 == 0) {
      state.PauseTiming();
      battle.scene->Frames(1);
      state.ResumeTiming();
    }
  }
  battle.scene->Frames(1);
  const double counted = boss->TotalDamage().ToDouble() / 1.5e7;  // sums of large numbers round a little
  if (std::abs(counted - hits) > 0.5) state.SkipWithError("a hit was not counted");
}
BENCHMARK(BM_DamageRankHit)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
