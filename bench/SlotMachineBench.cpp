// The slot machine and the goods wheels on the booted game screen, headless: a press's ten spins without the
// reel (the rolls, the sales of what loses to the worn item and the queue of what beats it; goal: at most
// 200 us), a frame with the reel moving and a sale's 64 coins flying against the battle frame (at most
// 150 us above it), 1,000 looped spins (objects and memory flat within 5 % from the 100th spin to the
// last) and a frame of a goods wheel turning against the roulette menu open and idle (at most 50 us).

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include "economy/Gacha.h"
#include "economy/Roulettes.h"
#include "economy/SlotMachineManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "growth/EquipScreens.h"
#include "foundation/GoodsManager.h"
#include "foundation/tables/ShopTables.h"
#include "rewards/Popup_Reward.h"
#include "rewards/SellGoldFx.h"
#include "ui/MenuOpener.h"

namespace {

bool MachineUp() {
  const SlotMachineManager* machine = SlotMachineManager::Instance();
  return machine && machine->isInit && GoodsManager::Instance();
}

void Give(Dev::RewardType type, double amount) {
  GoodsManager::Instance()->goodsDatas[static_cast<size_t>(type)].SetValue(BigDouble(amount));
}

void Ticks(bench::BootedGame& game, int frames) {
  for (int i = 0; i < frames; ++i) game.runtime->Tick();
}

// What a press's spins do apart from the reel: ten rolls, each sold or queued, the coins of the sales made.
void BM_TenSpinPressWithoutTheReel(benchmark::State& state) {
  bench::BootedGame game(MachineUp);
  if (!MachineUp()) return state.SkipWithError("the game did not start");
  SlotMachineManager* machine = SlotMachineManager::Instance();
  const auto result = [machine](GameLogic::Gacha::EquipQueue& rolled) { machine->Result(rolled); };
  for (auto _ : state) {
    for (int i = 0; i < SlotMachineManager::kMaxSpins; ++i)
      if (!GameLogic::Gacha::RouletteInit(result)) return state.SkipWithError("the level has no grade weights");
    state.PauseTiming();
    machine->slotItemList.clear();
    Ticks(game, 90);  // the sales' labels and coins land and go back to their pools
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TenSpinPressWithoutTheReel)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Arg 0: the battle frame alone; 1: the reel moving and a burst of 64 coins flying to the gold counter.
void BM_FrameWithReelAndCoins(benchmark::State& state) {
  GoldFx::coinsPerBurst = 64;  // before the first burst is built
  bench::BootedGame game(MachineUp);
  if (!MachineUp()) return state.SkipWithError("the game did not start");
  SlotMachineManager* machine = SlotMachineManager::Instance();
  const bool busy = state.range(0) == 1;
  machine->SpawnGachaNum(1);
  engine::GameObject* coins = nullptr;
  const auto restart = [&] {
    machine->slotItemList.clear();
    machine->SetState(SlotMachineState::Idle);
    Give(Dev::RewardType::SlotMachineCoin, 1000);
    machine->GachaSlotMachine();  // its one roll is made now, before the timed frames
    coins = SellGoldFx::Spawn({540, 400});
  };
  if (busy) restart();
  int flying = 0, frames = 0;
  double flyingMs = 0;  // the main thread's time in the frames with the coins in flight
  for (auto _ : state) {
    const double start = bench::ThreadCpuMs();
    game.runtime->Tick();
    const double ms = bench::ThreadCpuMs() - start;
    if (!busy) continue;
    state.PauseTiming();
    ++frames;
    const auto* fx = coins ? coins->GetComponent<SellGoldFx>() : nullptr;
    if (fx && fx->launched() > 0 && !fx->landed()) {
      ++flying;
      flyingMs += ms;
    }
    if (machine->State() != SlotMachineState::Rolling && (!fx || fx->landed() || !coins->activeInHierarchy())) restart();
    state.ResumeTiming();
  }
  if (busy) {
    state.counters["frames_with_coins_in_flight_%"] = frames ? 100.0 * flying / frames : 0;
    state.counters["in_flight_frame_us"] = flying ? flyingMs * 1e3 / flying : 0;
  }
  state.SetLabel(busy ? "reel moving, 64 coins" : "battle only");
}
BENCHMARK(BM_FrameWithReelAndCoins)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The player on a kept item: the new-item window opened from the machine's notice, its sell pressed (and
// confirmed when the item beats the worn one); the window opens the next item by itself.
void SellFromWindow(SlotMachineManager& machine) {
  MainItemOpenTran* window = nullptr;
  for (MainItemOpenTran* w : engine::FindLiveObjectsOfType<MainItemOpenTran>())
    if (w->gameObject()->activeInHierarchy()) window = w;
  if (!window) return machine.OpenItemMenu();
  if (engine::GameObject* confirm = window->beforeSellGo.get(); confirm && confirm->activeSelf()) {
    if (engine::Button* yes = window->beforeSellBtn.get()) yes->onClick.Invoke();
    return;
  }
  window->Sell();
}

// Looped presses of ten spins with the coins for all of them; what beats the worn item is sold from its
// window, as the player would, so the loop goes on. Objects and memory at a tenth of the spins against the end.
void BM_LoopedSpins(benchmark::State& state) {
  bench::BootedGame game(MachineUp);
  if (!MachineUp()) return state.SkipWithError("the game did not start");
  SlotMachineManager* machine = SlotMachineManager::Instance();
  const int total = static_cast<int>(state.range(0));
  double objectsAt100 = 0, objectsAtEnd = 0, mbAt100 = 0, mbAtEnd = 0;
  for (auto _ : state) {
    Give(Dev::RewardType::SlotMachineCoin, total);
    machine->SpawnGachaNum(10);
    machine->isSlotMachineLoop = true;
    const int start = machine->spins;
    machine->GachaSlotMachine();
    for (int frame = 0; frame < 60 * 60 * 60 && machine->spins - start < total; ++frame) {
      game.runtime->Tick();
      if (machine->State() == SlotMachineState::Result && !machine->slotItemList.empty()) SellFromWindow(*machine);
      if (objectsAt100 == 0 && machine->spins - start >= total / 10) {
        objectsAt100 = static_cast<double>(engine::FindObjectsOfType<engine::Transform>(true).size());
        mbAt100 = ResidentMb();
      }
    }
    machine->isSlotMachineLoop = false;
    Ticks(game, 300);  // the last press, its sales and coins end
    if (machine->spins - start < total) return state.SkipWithError("the loop stopped early");
    objectsAtEnd = static_cast<double>(engine::FindObjectsOfType<engine::Transform>(true).size());
    mbAtEnd = ResidentMb();
  }
  state.counters["objects@tenth"] = objectsAt100;
  state.counters["objects@end"] = objectsAtEnd;
  state.counters["rss_mb@tenth"] = mbAt100;
  state.counters["rss_mb@end"] = mbAtEnd;
  state.counters["objects_growth_%"] = objectsAt100 > 0 ? 100.0 * (objectsAtEnd - objectsAt100) / objectsAt100 : 0;
  state.counters["rss_growth_%"] = mbAt100 > 0 ? 100.0 * (mbAtEnd - mbAt100) / mbAt100 : 0;
}
// Arg: the spins (a shorter loop shows a trend sooner).
BENCHMARK(BM_LoopedSpins)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg 0: the roulette menu open, its wheels still; 1: the first wheel turning (spun again when it stops).
void BM_WheelTurnFrame(benchmark::State& state) {
  bench::BootedGame game(MachineUp);
  if (!MachineUp()) return state.SkipWithError("the game did not start");
  engine::GameObject* menu = MenuOpener::CreateMenu(Popup_full_Roulette::kTemplate);
  PopUp_Full_CommonRulette* wheel = menu ? menu->GetComponentInChildren<PopUp_Full_CommonRulette>() : nullptr;
  if (!wheel) return state.SkipWithError("no goods wheel");
  Ticks(game, 2);
  const Entity_Roulette::Sheet* sheet = wheel->Sheet();
  if (!sheet || sheet->list.empty()) return state.SkipWithError("the wheel has no rows");
  const auto ticket = static_cast<Dev::RewardType>(sheet->list[0].roulettePayData.type);
  const bool turning = state.range(0) == 1;
  int turns = 0;
  for (auto _ : state) {
    if (turning && !wheel->isSpinning) {
      state.PauseTiming();
      Give(ticket, 1e6);
      wheel->Spin();
      ++turns;
      state.ResumeTiming();
    }
    game.runtime->Tick();
  }
  // The last turn ends before the game goes: a wheel still turning when its scene is torn down pays its
  // prize into a reward popup that is going too, and the program falls over.
  for (int i = 0; i < 60 * 10 && wheel->isSpinning; ++i) game.runtime->Tick();
  if (Popup_Reward* popup = Popup_Reward::Instance.get()) popup->Pooling();
  Ticks(game, 2);
  if (turning && turns == 0) state.SkipWithError("the wheel never turned");
  state.SetLabel(turning ? "a wheel turning" : "menu open, wheels still");
}
BENCHMARK(BM_WheelTurnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
