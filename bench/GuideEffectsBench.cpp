// The guiding effects on the booted game screen, headless: frames with gold bursts of 50 coins flying into
// the HUD's gold label (goal: at most 100 µs over a frame without them), and frames with the first-mission
// tutorial following a moving target (goal: at most 20 µs over a frame without it).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BootedGame.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/idlecats/GameComposition.h"
#include "combat/UIEffectUtil.h"
#include "engine/assets/AssetSystem.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/KeyUtil.h"
#include "foundation/LoadingManager.h"
#include "foundation/tables/TableManager.h"
#include "ui/CanvasSystem.h"
#include "ui/GoldFx.h"
#include "hud/OneTimeTutorial.h"

#ifndef IDLECATS_CONTENT_DIR
#define IDLECATS_CONTENT_DIR "content/tables"
#endif

namespace {

// A booted game screen with an asset system for the overlays made by address, past its loading screen.
bool Started() { return Admin::Instance() && Admin::Instance()->isFirstStartCompleted; }
struct BootedGame : bench::BootedGame {
  BootedGame() : bench::BootedGame(Started, /*withAssets=*/true) {
    for (int i = 0; i < 600 && engine::SceneManager::GetSceneByName("Loading"); ++i) runtime->Tick();
  }
  static bool Ready() { return Started(); }
};

// Frames of the game screen; with `bursts`, a new 50-coin burst every second keeps coins in flight.
void BM_GameFrame(benchmark::State& state) {
  const bool bursts = state.range(0) != 0;
  GoldFx::coinsPerBurst = 50;
  BootedGame game;
  if (!BootedGame::Ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (bursts && frame % 60 == 0) {
      state.PauseTiming();
      CoroutineRunner::Instance()->RunCoroutine(UIEffectUtil::ShowGoldFx({2, 1, 0}));
      state.ResumeTiming();
    }
    game.runtime->Tick();
    ++frame;
  }
  state.SetLabel(bursts ? "50-coin bursts flying" : "no burst");
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Frames of the game screen; with `overlay`, the first-mission tutorial follows a target moved every frame.
void BM_TutorialFrame(benchmark::State& state) {
  const bool overlay = state.range(0) != 0;
  BootedGame game;
  if (!BootedGame::Ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  engine::RectTransform* target = nullptr;
  if (overlay) {
    CoroutineRunner::Instance()->RunCoroutine(
        Popup_Tutorial::Load("TutorialFirstMission", CanvasSystem::Instance()->canvas.get()));
    for (int i = 0; i < 10 && !OneTimeTutorial::Instance(); ++i) game.runtime->Tick();
    OneTimeTutorial* tutorial = OneTimeTutorial::Instance();
    if (!tutorial) {
      state.SkipWithError("the tutorial did not open");
      return;
    }
    target = static_cast<engine::RectTransform*>(tutorial->transform().Find("Step0")->Find(OneTimeTutorial::kHighlightTarget));
  }
  float x = 0;
  for (auto _ : state) {
    x = x > 600 ? -600 : x + 3;
    if (target) target->SetAnchoredPosition({x, -450});
    game.runtime->Tick();
  }
  state.SetLabel(overlay ? "overlay following" : "no overlay");
}
BENCHMARK(BM_TutorialFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
