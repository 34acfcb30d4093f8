// The interface shell on the booted game screen, headless: one poll of the badge registry over a notifier
// for every kind (goal: at most 20 µs), and one game-screen frame with the settings popup open and the goods
// labels changing every frame (goal: at most 300 µs).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/FoundationRegistration.h"
#include "app/idlecats/GameComposition.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/LoadingManager.h"
#include "foundation/tables/TableManager.h"
#include "hud/GameScreen.h"
#include "ui/MenuOpener.h"
#include "ui/RedDotManager.h"

#ifndef IDLECATS_CONTENT_DIR
#define IDLECATS_CONTENT_DIR "content/tables"
#endif

namespace {

// A booted game screen on a fresh store, until the badge registry runs.
bool RegistryRuns() {
  const RedDotManager* registry = RedDotManager::Instance();
  return registry && registry->IsInit;
}
struct BootedGame : bench::BootedGame {
  BootedGame() : bench::BootedGame(RegistryRuns) {}
  static bool Ready() { return RegistryRuns(); }
};

struct MemoryNotifier : IRedDotNotifier {
  explicit MemoryNotifier(RedDotType t) : type(t) {}
  bool HasRedDot() override { return on = !on; }  // changes on every poll: every kind raises its event
  RedDotType GetRedDotType() override { return type; }
  RedDotType type;
  bool on = false;
};

void BM_RedDotPoll(benchmark::State& state) {
  BootedGame game;
  if (!BootedGame::Ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  RedDotManager* registry = RedDotManager::Instance();
  std::vector<std::unique_ptr<MemoryNotifier>> notifiers;
  for (int i = 0; i < static_cast<int>(RedDotType::None); ++i)
    if (!registry->HasNotifier(static_cast<RedDotType>(i))) {
      notifiers.push_back(std::make_unique<MemoryNotifier>(static_cast<RedDotType>(i)));
      registry->RegisterRedDotNotifier(notifiers.back().get());
    }
  for (auto _ : state) registry->CheckAllRedDots();
  state.counters["notifiers"] = static_cast<double>(static_cast<int>(RedDotType::None));
}
BENCHMARK(BM_RedDotPoll)->Unit(benchmark::kMicrosecond);

void BM_GameScreenFrame(benchmark::State& state) {
  BootedGame game;
  engine::GameObject* settings = GameScreen::FindMenuButton("Btn_Setting");
  if (!BootedGame::Ready() || !settings) {
    state.SkipWithError("the game did not start");
    return;
  }
  // The popup as its button opens it (the tap's network check has no server to ask here).
  for (int i = 0; i < 600 && engine::SceneManager::GetSceneByName("Loading"); ++i) game.runtime->Tick();
  MenuOpener::CreateMenu(GameScreen::kSettingPopup);
  game.runtime->Tick();
  if (!engine::GameObject::Find(GameScreen::kSettingPopup)) {
    state.SkipWithError("the settings popup did not open");
    return;
  }
  auto& gold = GoodsManager::Instance()->GoodsDatas()[static_cast<size_t>(Dev::RewardType::Gold)];
  EventManager* bus = EventManager::Instance();
  double amount = 1000;
  for (auto _ : state) {
    amount *= 1.01;
    gold.SetValue(engine::BigDouble(amount));
    bus->event_GoodsInfoReceiver.Invoke();  // the labels redraw every frame, not only after the debounce
    game.runtime->Tick();
  }
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
