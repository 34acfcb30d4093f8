// The mission chain and the daily quests on the booted game screen, headless: one mission check with its bar
// refresh (goal: at most 20 µs), one daily quest count through its twelve listeners and the save (at most
// 10 µs), and claim-all of twelve claimable quests with the reward popup (at most 2 ms).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "engine/core/GameObject.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "rewards/DailyQuestManager.h"
#include "rewards/MissionManager.h"

namespace {

bool QuestsUp() {
  const DailyQuestManager* quests = DailyQuestManager::Instance();
  return quests && quests->isInit && MissionManager::Instance();
}

void BM_MissionCheck(benchmark::State& state) {
  bench::BootedGame game(QuestsUp);
  MissionManager* missions = MissionManager::Instance();
  if (!missions) {
    state.SkipWithError("the game did not start");
    return;
  }
  ObscuredPrefsManager::Set<int>("Hunt_CountOneTime", 3);
  for (auto _ : state) missions->MissionCheck();
}
BENCHMARK(BM_MissionCheck)->Unit(benchmark::kMicrosecond);

void BM_DailyQuestCount(benchmark::State& state) {
  bench::BootedGame game(QuestsUp);
  EventManager* bus = EventManager::Instance();
  DailyQuestManager* quests = DailyQuestManager::Instance();
  if (!bus || !quests) {
    state.SkipWithError("the game did not start");
    return;
  }
  DailyQuestData* quest = quests->Find(Dev::DailyQuestType::Daily_QuestGrowthUpgrade_Count);
  for (auto _ : state) {
    quest->count = 0;  // below its target, so every raise counts and saves
    bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestGrowthUpgrade_Count);
  }
}
BENCHMARK(BM_DailyQuestCount)->Unit(benchmark::kMicrosecond);

void BM_ClaimAllDailyQuests(benchmark::State& state) {
  bench::BootedGame game(QuestsUp);
  DailyQuestManager* quests = DailyQuestManager::Instance();
  if (!quests) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& quest : quests->dailyQuestData()) {
      quest->ForceResetIsDailyQuest();
      quest->count = quest->Target();
    }
    state.ResumeTiming();
    quests->GetAllRewards();
    game.runtime->Tick();  // the frame that lays the popup out and draws it
  }
}
BENCHMARK(BM_ClaimAllDailyQuests)->Unit(benchmark::kMillisecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
