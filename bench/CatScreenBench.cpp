// The cat screens in a booted game that owns every cat: opening the cat screen (the first time, making its
// fifty slots, and again from its pool), a frame with it open against a battle frame, one candy level-up
// with every listening slot redrawn (and the saves' share of it), and one slot refresh over all the slots.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/Pooling.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "pets/PetSlot.h"
#include "pets/PopUp_Full_PetMain.h"

namespace {

// Serves twice: as the condition that ends the boot loop, and as a check afterwards, since that
// loop also ends after 3600 ticks without reporting failure. The null tests come first, so it can
// be called before either manager exists.
bool Started() {
  const Admin* admin = Admin::Instance();
  const PetManager* pets = PetManager::Instance();
  return admin && admin->isFirstStartCompleted && pets && pets->isInit;
}

// A booted game whose every cat is owned at level 10.
struct CatGame : bench::BootedGame {
  // After a boot that ran out of ticks the managers may be missing, so nothing is touched here and
  // each benchmark tests Started() again before its own work.
  CatGame() : bench::BootedGame(Started) {
    if (!Started()) return;
    for (PetGroup& group : PetManager::Instance()->petGroups)
      for (PetItem& item : group.petItem) {
        item.isFirstOpen = true;
        item.Lv = 10;
      }
    GoodsManager* goods = GoodsManager::Instance();
    goods->goodsDatas[static_cast<size_t>(Dev::RewardType::Candy)].SetValue(BigDouble(1e15));
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) runtime->Tick();
  }
  static void Close(PopUp_Full_PetMain* screen) {
    // A screen without a pooling component is left as it is. The screen itself must not be null.
    if (Pooling* pooling = screen->_pooling.get()) pooling->SetPooling();
  }
};

// The first opening happens once per booted game, so it is timed by hand and reported as first_ms,
// while the loop times reopening. The two cover different spans: first_ms includes a whole game
// tick, in which the slots are made, but the loop times Open() alone.
void BM_OpenCatScreen(benchmark::State& state) {
  CatGame game;
  if (!Started()) {
    state.SkipWithError("the game did not start");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  PopUp_Full_PetMain* screen = PopUp_Full_PetMain::Open();
  game.Ticks(1);  // its Start makes the slots
  const double first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!screen || screen->petSlots.empty()) {
    state.SkipWithError("the screen did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Closing and the tick after it stay off the clock, so every timed Open() starts from a closed
    // screen.
    CatGame::Close(screen);
    game.Ticks(1);
    state.ResumeTiming();
    screen = PopUp_Full_PetMain::Open();
  }
  state.counters["first_ms"] = first;
  state.counters["slots"] = static_cast<double>(screen ? screen->petSlots.size() : 0);
}
BENCHMARK(BM_OpenCatScreen)->Unit(benchmark::kMicrosecond);

// Run with 0 and 1 on otherwise equal games, so the difference between the two results is what the
// open screen adds to a frame.
void BM_FrameWithCatScreen(benchmark::State& state) {
  CatGame game;
  if (!Started()) {
    state.SkipWithError("the game did not start");
    return;
  }
  const bool open = state.range(0) != 0;
  if (open) {
    PopUp_Full_PetMain::Open();
    game.Ticks(2);
  }
  for (auto _ : state) game.runtime->Tick();
  state.SetLabel(open ? "cat screen open" : "battle only");
}
BENCHMARK(BM_FrameWithCatScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 0 times the panel's whole upgrade, arg 1 only the two saves called directly. Subtracting the
// second from the first estimates the cost of everything else, redraws included.
void BM_CandyLevelUp(benchmark::State& state) {
  CatGame game;
  if (!Started()) {
    state.SkipWithError("the game did not start");
    return;
  }
  PopUp_Full_PetMain::Open();
  game.Ticks(2);
  PetViews::OpenDetail(0, PetSlotType::normalMode, Dev::PetGradeType::E);
  game.Ticks(1);
  PetDetailSlot* panel = nullptr;
  // Live objects can include inactive panels, so only one active in the hierarchy is taken. With
  // several active, the last one found wins.
  for (PetDetailSlot* p : engine::FindLiveObjectsOfType<PetDetailSlot>())
    if (p->gameObject()->activeInHierarchy()) panel = p;
  PetItem* item = PetViews::Cat(0, Dev::PetGradeType::E);
  if (!panel || !item) {
    state.SkipWithError("no panel");
    return;
  }
  const bool savesOnly = state.range(0) != 0;
  for (auto _ : state) {
    // Upgrades raise the level on every pass, so it drops back to 2 once it reaches one below the
    // maximum, off the clock. The candy is not topped up here: the 1e15 given at boot has to last
    // the whole run.
    if (item->Lv >= PetDetailSlot::kMaxLevel - 1) {
      state.PauseTiming();
      item->Lv = 2;
      state.ResumeTiming();
    }
    if (savesOnly) {
      item->Persist();      // the level-up's own save
      item->SaveAllLocal();  // and the panel's
    } else {
      panel->Upgrade();
    }
  }
  state.SetLabel(savesOnly ? "its saves alone" : "level-up, every slot redrawn");
}
BENCHMARK(BM_CandyLevelUp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PetSlotInitEvent(benchmark::State& state) {
  CatGame game;
  if (!Started()) {
    state.SkipWithError("the game did not start");
    return;
  }
  PopUp_Full_PetMain* screen = PopUp_Full_PetMain::Open();
  game.Ticks(2);
  EventManager* bus = EventManager::Instance();
  // The event is raised directly with no tick after it, so work that listeners put off to the next
  // frame is not counted.
  for (auto _ : state) bus->PetSlotInitEvent.Invoke();
  state.counters["slots"] = static_cast<double>(screen ? screen->petSlots.size() : 0);
}
BENCHMARK(BM_PetSlotInitEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
