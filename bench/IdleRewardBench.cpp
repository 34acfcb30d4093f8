// The idle reward and the scout parties, headless: from the server's answer to the chest badge for 2,400
// idle kills (the evaluation, the lucky-box tries, the kept offer and the badge; goal: at most 2 ms), the
// full popup's Init over 2,400 lucky-box rows (at most 5 ms), against the embedded server's clock the
// start-up catch-up of five maps of 360 draws each (at most 5 ms) and a game second of five live maps
// against none (one tick at most 5 us a map).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "bench/ServedGame.h"
#include "engine/base/DateTime.h"
#include "engine/core/GameObject.h"
#include "economy/Gacha.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/StageTables.h"
#include "foundation/tables/TableManager.h"
#include "rewards/IdleRewardManager.h"
#include "rewards/Popup_idle_reward.h"
#include "rewards/ScoutManager.h"
#include "rewards/ScoutMap.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"

namespace {

constexpr int kIdleKills = 2400;  // 120 minutes at 20 kills a minute

bool IdleUp() { return IdleRewardManager::Instance() && StageManager::Instance() && TableManager::Instance(); }

// The lucky-box weights of the stored normal stage, as the idle check reads them.
std::vector<float> LuckyWeights() {
  const TableManager* tables = TableManager::Instance();
  const int stage = StageManager::Instance()->GetStage(Dev::StageType::Normal);
  const Entity_Stage::Param* row = tables->entityStage ? tables->entityStage->TryRow(0, stage) : nullptr;
  const auto* sheet = row && tables->entityLuck ? tables->entityLuck->SheetAt(row->luckBoxNum) : nullptr;
  return sheet ? sheet->gachaProbability : std::vector<float>{};
}

// What the check does once the last-seen time has come back: 180 minutes away, capped at 120, every
// lucky-box try a hit, the offer kept and its badge shown.
void BM_AnswerToBadge(benchmark::State& state) {
  bench::BootedGame game(IdleUp);
  if (!IdleUp()) return state.SkipWithError("the game did not start");
  const std::vector<float> weights = LuckyWeights();
  if (weights.empty()) return state.SkipWithError("the stage has no lucky box");
  size_t rows = 0;
  for (auto _ : state) {
    const auto worth = IdleRewardManager::Evaluate(180, 120, 5, kIdleKills / 120, 1);
    if (!worth) return state.SkipWithError("no idle reward");
    GameLogic::Gacha::IdleLuckyBoxInit(100, worth->kills, weights, [&](std::queue<int>& drawn) {
      IdleRewardState::Offer offer;
      offer.grade = worth->grade;
      offer.time = "방치시간 " + worth->afktime;
      offer.kills = worth->kills;
      offer.minutes = worth->counted;
      for (; !drawn.empty(); drawn.pop()) offer.rows.push_back(drawn.front());
      rows = offer.rows.size();
      Popup_idle_reward::Show(offer);
    });
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["kills"] = IdleRewardManager::Evaluate(180, 120, 5, kIdleKills / 120, 1)->kills;
}
BENCHMARK(BM_AnswerToBadge)->Unit(benchmark::kMicrosecond);

// The full popup opened on an offer of 2,400 rows (its list built, the experience and cat kills paid, the
// offer kept and a view made for every entry); back to its pool between openings.
void BM_FullPopupInit(benchmark::State& state) {
  bench::BootedGame game(IdleUp);
  if (!IdleUp()) return state.SkipWithError("the game did not start");
  const std::vector<float> weights = LuckyWeights();
  IdleRewardState::Offer offer;
  offer.kills = kIdleKills;
  offer.time = "방치시간 02:00:00 (MAX)";
  GameLogic::Gacha::IdleLuckyBoxInit(100, kIdleKills, weights, [&](std::queue<int>& drawn) {
    for (; !drawn.empty(); drawn.pop()) offer.rows.push_back(drawn.front());
  });
  if (offer.rows.size() != static_cast<size_t>(kIdleKills)) return state.SkipWithError("not 2,400 rows");
  CanvasSystem* canvases = CanvasSystem::Instance();
  size_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* go = ObjectCreator::CreateUiWithAction<Popup_full_idleReward>(
        Popup_full_idleReward::kTemplate, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(),
        engine::Vector3::one());
    Popup_full_idleReward* popup = go ? go->GetComponent<Popup_full_idleReward>() : nullptr;
    if (!popup) return state.SkipWithError("no full popup");
    popup->gameObject()->SetActive(true);
    state.ResumeTiming();
    popup->Init(offer);
    state.PauseTiming();
    entries = popup->itemResultDatas.size();
    popup->pooling->SetPooling();
    game.runtime->Tick();
    state.ResumeTiming();
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_FullPopupInit)->Unit(benchmark::kMillisecond);

bool ScoutsUp() {
  const ScoutManager* scouts = ScoutManager::Instance();
  const TimeManager* clock = TimeManager::Instance();
  return scouts && scouts->isInit && !scouts->scoutMaps.empty() && clock && clock->IsInitialized &&
         StageManager::Instance();
}

// The first five maps open, each with an hour left, last saved an hour ago by the server's clock.
void AnHourAway(int maps) {
  StageManager::Instance()->SetStage(Dev::StageType::Normal, 5000);
  const engine::DateTime now = TimeManager::Instance()->GetNow();
  engine::DateTime before = now;
  before.ticks -= 3600 * engine::DateTime::kTicksPerSecond;
  for (int i = 0; i < maps; ++i) {
    ObscuredPrefsManager::Set<float>(SKey::Time(i), 3600.0f);
    ObscuredPrefsManager::Set(SKey::LastSavedTime(i), engine::FormatDateTime(before, SKey::kTimeForm));
    ObscuredPrefsManager::Set(SKey::Rewards(i), "{}");
  }
}

void BM_StartUpCatchUpFiveMaps(benchmark::State& state) {
  bench::ServedGame game(ScoutsUp);
  if (!game.ready()) return state.SkipWithError("the game did not start");
  int draws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AnHourAway(5);
    std::vector<ScoutMap> maps(5);
    state.ResumeTiming();
    for (int i = 0; i < 5; ++i) maps[static_cast<size_t>(i)].Init(i);
    state.PauseTiming();
    draws = 0;
    for (ScoutMap& map : maps) {
      draws += static_cast<int>((3600 - map.ScoutTime()) / ScoutMap::kRewardGetTime);
      map.StopLive();
    }
    state.ResumeTiming();
  }
  state.counters["draws"] = draws;
}
BENCHMARK(BM_StartUpCatchUpFiveMaps)->Unit(benchmark::kMillisecond);

constexpr int kFramesPerSecond = 60;

// Arg 0: a game second with every map stopped; 1: the same with the first five maps running.
void BM_LiveScoutSecond(benchmark::State& state) {
  bench::ServedGame game(ScoutsUp);
  if (!game.ready()) return state.SkipWithError("the game did not start");
  ScoutManager* scouts = ScoutManager::Instance();
  StageManager::Instance()->SetStage(Dev::StageType::Normal, 5000);
  const bool live = state.range(0) == 1;
  size_t running = 0;
  for (size_t i = 0; i < scouts->scoutMaps.size(); ++i) {
    ScoutMap& map = *scouts->scoutMaps[i];
    map.StopLive();
    if (live && i < 5) {
      map.scoutTime = 1e9f;  // never ends within the benchmark
      map.StartLive();
      ++running;
    }
  }
  for (auto _ : state)
    for (int i = 0; i < kFramesPerSecond; ++i) game.runtime->Tick();
  state.counters["maps_running"] = static_cast<double>(running);
  state.SetLabel(live ? "five maps live" : "no map live");
}
BENCHMARK(BM_LiveScoutSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
