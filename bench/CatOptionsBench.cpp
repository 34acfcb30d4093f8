// The cat options and the affinity screen on the booted game screen, headless: one roll of a cat's five open
// option slots (the dice paid, the draws, the saves and the texts; goal: at most 100 us), a second of the
// dice held (at most 10 ms; the game second without the panel's hold beside it), and a cat kill with the
// affinity screen open against the same kill with it closed (at most 30 us more).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/ui/Dropdown.h"
#include "foundation/Admin.h"
#include "foundation/GoodsManager.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "pets/PetOptionManager.h"
#include "pets/PetSlot.h"
#include "pets/Slot_pet_Affinity.h"
#include "ui/MenuOpener.h"

namespace {

bool Started() {
  const Admin* admin = Admin::Instance();
  const PetManager* pets = PetManager::Instance();
  return admin && admin->isFirstStartCompleted && pets && pets->isInit && GoodsManager::Instance();
}

constexpr int kFramesPerSecond = 60;  // the booted game's step is 1/60 s

// A booted game owning the first cat at the top level (every option slot open), the dice to roll for ever.
struct OptionGame : bench::BootedGame {
  PetOptionManager* options = nullptr;
  OptionGame() : bench::BootedGame(Started) {
    if (!Started()) return;
    PetItem& cat = PetManager::Instance()->petGroups[0].petItem[0];
    cat.isFirstOpen = true;
    cat.Lv = PetDetailSlot::kMaxLevel;
    Dice();
    if (!PetViews::OpenDetail(0, PetSlotType::normalMode, Dev::PetGradeType::E)) return;
    runtime->Tick();
    for (PetDetailSlot* panel : engine::FindLiveObjectsOfType<PetDetailSlot>())
      if (panel->gameObject()->activeInHierarchy()) options = panel->petOptionManager.get();
    if (options && options->dropdown) options->dropdown->SetValue(10);  // target UR: the slots keep rolling
  }
  static void Dice() {
    GoodsManager::Instance()->goodsDatas[static_cast<size_t>(Dev::RewardType::OptionDice)].SetValue(BigDouble(1e12));
  }
  size_t OpenSlots() const {
    size_t open = 0;
    for (const auto& slot : options->petOptionSlots) open += slot && slot->IsOpen();
    return open;
  }
  // A slot that drew its target stops and locks itself: unlocked, as the player would, it rolls on.
  void RollOn() {
    for (const auto& slot : options->petOptionSlots)
      if (slot && (slot->isStop || slot->IsLock())) slot->ToggleSlotLock();
  }
};

void BM_RollFiveOpenSlots(benchmark::State& state) {
  OptionGame game;
  if (!game.options) return state.SkipWithError("no option panel");
  if (game.OpenSlots() != 5) return state.SkipWithError("the cat does not have five open slots");
  const int rollsBefore = PetOptionSlot::rollsThisRun;
  int n = 0;
  for (auto _ : state) {
    game.options->RandomDice();
    if (++n % 64 == 0) {
      state.PauseTiming();
      game.RollOn();
      OptionGame::Dice();
      state.ResumeTiming();
    }
  }
  state.counters["slot_rolls_per_roll"] =
      static_cast<double>(PetOptionSlot::rollsThisRun - rollsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RollFiveOpenSlots)->Unit(benchmark::kMicrosecond);

// Arg 0: a game second with the panel open; 1: the same second with the dice held, past the timed rolls of
// its first 1.5 s (a roll every frame), released and pressed again now and then.
void BM_HeldSecond(benchmark::State& state) {
  OptionGame game;
  if (!game.options) return state.SkipWithError("no option panel");
  const bool held = state.range(0) == 1;
  const auto press = [&] {
    game.options->OnPress();
    for (int i = 0; i < 2 * kFramesPerSecond; ++i) game.runtime->Tick();  // into the roll-a-frame part
  };
  if (held) press();
  const int rollsBefore = PetOptionSlot::rollsThisRun;
  int seconds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerSecond; ++i) game.runtime->Tick();
    if (held && ++seconds % 10 == 0) {
      state.PauseTiming();
      game.options->OnRelease();
      game.RollOn();
      OptionGame::Dice();
      press();
      state.ResumeTiming();
    }
  }
  state.counters["slot_rolls_per_second"] =
      static_cast<double>(PetOptionSlot::rollsThisRun - rollsBefore) / static_cast<double>(state.iterations());
  state.SetLabel(held ? "dice held" : "panel open");
}
BENCHMARK(BM_HeldSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: a kill of a deck cat with no screen open; 1: the same with the affinity screen open.
void BM_CatKill(benchmark::State& state) {
  bench::BootedGame game(Started);
  if (!Started()) return state.SkipWithError("the game did not start");
  PetItem& cat = PetManager::Instance()->petGroups[0].petItem[0];
  cat.isFirstOpen = true;
  if (state.range(0) == 1) {
    if (!MenuOpener::CreateMenu(Popup_PetAffinity::kTemplate)) return state.SkipWithError("no affinity screen");
    game.runtime->Tick();
  }
  for (auto _ : state) cat.AddKillCount();
  state.SetLabel(state.range(0) == 1 ? "affinity screen open" : "no screen");
}
BENCHMARK(BM_CatKill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
