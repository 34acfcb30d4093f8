// The account popup on the running game against the embedded server, headless: opening it (goal: at most
// 5 ms, its first frame included) and the longest frame's main-thread work of a Google link and of an
// account deletion, from the tap until the game asks to quit (goal: no frame above 2 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "bench/BenchMain.h"
#include "bench/ServedGame.h"
#include "combat/PlayerSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/Pooling.h"
#include "server/PlayFabLogin.h"
#include "server/Popup_Account.h"
#include "ui/MenuOpener.h"

namespace {

bool GameUp() {
  const PlayerSystem* players = PlayerSystem::Instance();
  const PlayFabLogin* login = PlayFabLogin::Instance();
  return players && players->player && login && !login->PlayFabID().empty();
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Popup_Account* OpenPopup() {
  engine::GameObject* go = MenuOpener::CreateMenu(Popup_Account::kTemplate);
  return go ? go->GetComponent<Popup_Account>() : nullptr;
}

void BM_OpenAccountPopup(benchmark::State& state) {
  bench::ServedGame game(GameUp);
  if (!game.ready()) return state.SkipWithError("the game did not start");
  if (state.range(0) == 1) {  // made once: taken from its pool
    Popup_Account* first = OpenPopup();
    for (int i = 0; i < 120 && first && !first->linkCheckDone(); ++i) game.runtime->Tick();
    if (first) first->GetComponent<Pooling>()->SetPooling();
    game.runtime->Tick();
  }
  for (auto _ : state) {
    Popup_Account* popup = OpenPopup();
    game.runtime->Tick();  // the frame that lays it out and draws it
    state.PauseTiming();
    if (!popup) return state.SkipWithError("no account popup");
    for (int i = 0; i < 120 && !popup->linkCheckDone(); ++i) game.runtime->Tick();
    popup->GetComponent<Pooling>()->SetPooling();
    game.runtime->Tick();
    state.ResumeTiming();
  }
}
// Arg 0: the first opening (the popup built, one sample); 1: opening it again.
BENCHMARK(BM_OpenAccountPopup)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAccountPopup)->Arg(1)->Unit(benchmark::kMillisecond);

// One flow from the tap to the quit; the longest frame is the main thread's own work (a headless frame
// also waits for its requests' answers).
void FlowFrames(benchmark::State& state, const std::function<void(Popup_Account&)>& start) {
  bench::ServedGame game(GameUp);
  if (!game.ready()) return state.SkipWithError("the game did not start");
  bool quit = false;
  engine::Application::SetQuitHandler([&quit] { quit = true; });
  double longestMs = 0;
  int frames = 0;
  for (auto _ : state) {
    Popup_Account* popup = OpenPopup();
    if (!popup) return state.SkipWithError("no account popup");
    for (int i = 0; i < 120 && !popup->linkCheckDone(); ++i) game.runtime->Tick();
    start(*popup);
    for (; frames < 60 * 60 && !quit; ++frames) {
      const double begin = ThreadCpuMs();
      game.runtime->Tick();
      longestMs = std::max(longestMs, ThreadCpuMs() - begin);
    }
  }
  engine::Application::SetQuitHandler({});
  if (!quit) return state.SkipWithError("the flow did not reach its quit");
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["frames"] = frames;
}

void BM_GoogleLinkFlowFrames(benchmark::State& state) {
  FlowFrames(state, [](Popup_Account& popup) { popup.Login(); });
}
BENCHMARK(BM_GoogleLinkFlowFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DeletionFlowFrames(benchmark::State& state) {
  FlowFrames(state, [](Popup_Account& popup) {
    popup.DeleteAccount();
    popup.OnClickReconfirmDelete();
  });
}
BENCHMARK(BM_DeletionFlowFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
