// The chat popup's redraw: the last 20 of 200 kept lines returned to their pool and drawn again, as after
// each fetch, then laid out by one UI pass.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "server/ChatManager.h"
#include "server/Popup_Chat.h"

namespace {

void BM_ChatRedrawTwentyLines(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  // The process id in the name keeps two runs at the same time from sharing one file.
  const auto prefsFile = std::filesystem::temp_directory_path() / ("idlecats-chatbench-" + std::to_string(getpid()) + ".db");
  engine::PreferenceStore store(prefsFile.string());
  engine::PlayerPrefs::Use(&store);
  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.02)};
  // An empty builder: the scene holds only what this function creates.
  engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Game");
  rt.Tick();
  auto* pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
  pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
  Popup_Chat::RegisterTemplates();
  PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
  auto* chat = engine::GameObject::Create("ChatManager")->AddComponent<ChatManager>();
  std::string body;
  // Each record has six fields split by @ and ends with #. For i = 5 the fourth field is "hello",
  // as for every fifth record, 40 of the 200; the others have "normal". The fifth field is always
  // empty.
  for (int i = 1; i <= 200; ++i)
    body += "냥이" + std::to_string(i) + "@" + std::to_string(i) + "@<color=white>안녕하세요 line " +
            std::to_string(i) + "</color>@" + (i % 5 ? "normal" : "hello") + "@@" + std::to_string(i) + "#";
  chat->AppendRecords(0, body);
  engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::LogCapture quiet;
  engine::GameObject* go = engine::TemplateRegistry::Instantiate(Popup_Chat::kTemplate, &canvas->transform());
  // Stays null both when the template cannot be made and when it lacks the component, so one check
  // covers both.
  Popup_Chat* popup = go ? go->GetComponent<Popup_Chat>() : nullptr;
  if (!popup) {
    state.SkipWithError("no chat popup");
    return;
  }
  popup->Open();
  // Two frames run before timing, which keeps the work of the first opening out of the result.
  rt.Tick();
  rt.Tick();
  for (auto _ : state) {
    // Redraw and frame are timed together, so the figure also holds the rest of what a tick does
    // in this small scene.
    popup->RefreshChatSlots();
    rt.Tick();  // the frame that lays the lines out and draws them
  }
  state.counters["lines"] = static_cast<double>(popup->activeSlots.size());
  // The preferences let go of the store while it still exists, as it is a local that dies when
  // this function returns.
  engine::PlayerPrefs::Use(nullptr);
  std::filesystem::remove(prefsFile);
}
BENCHMARK(BM_ChatRedrawTwentyLines)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
