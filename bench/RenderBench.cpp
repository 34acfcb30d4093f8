// Off-screen SDL2 frame at 1920x1080: about 300 boxes and art-less sprites plus 40 text runs, the size of a
// HUD with an open popup. A window must hold 60 frames a second, so a frame should stay well under 16 ms.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <cstdlib>

#include "engine/render/SdlRenderer.h"

using namespace engine;

namespace {

struct Scene {
  std::vector<std::string> texts;
  std::vector<Rect> textRects;
  DrawList shapes;
};

Scene MakeScene() {
  Scene s;
  for (int i = 0; i < 300; ++i) {
    Rect r{static_cast<float>((i * 97) % 1800), static_cast<float>((i * 53) % 1000), 40.0f + i % 5 * 20,
           30.0f + i % 3 * 20};
    if (i % 3 == 0) s.shapes.Sprite("Icon_" + std::to_string(i % 25), r);
    else s.shapes.Box(r, ColorFromHsv(static_cast<float>(i * 37 % 360), 0.5f, 0.8f), i % 7 != 0);
  }
  OverlayCommand popupShade;
  popupShade.area = {0, 0, 1920, 1080};
  s.shapes.Add(popupShade);
  for (int i = 0; i < 40; ++i) {
    s.texts.push_back(i % 2 ? "<b>골드</b> <sprite name=Coin> <color=#FFD700>" + std::to_string(1234567 + i * 31) + "</color>"
                            : "Stage " + std::to_string(i) + " <size=80%>보스 도전 가능</size>");
    s.textRects.push_back({static_cast<float>(100 + (i % 4) * 450), static_cast<float>(100 + (i / 4) * 90), 420, 80});
  }
  return s;
}

std::unique_ptr<SdlRenderer> Offscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  auto r = SdlRenderer::CreateOffscreen({1920, 1080}, &error);
  if (!r) state.SkipWithError(error.c_str());
  return r;
}

// Layout of every text run plus drawing of the whole frame.
void BM_OffscreenFrame(benchmark::State& state) {
  auto renderer = Offscreen(state);
  if (!renderer) return;
  Scene scene = MakeScene();
  TextSettings settings;
  settings.style.size = 32;
  for (auto _ : state) {
    DrawList list;
    list.Append(scene.shapes);
    for (size_t i = 0; i < scene.texts.size(); ++i)
      list.Add(MakeTextCommand(LayoutText(scene.texts[i], scene.textRects[i], settings, renderer->fonts())));
    renderer->BeginFrame({1920, 1080});
    renderer->Submit(list);
    renderer->EndFrame();
  }
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

// The text layout alone (what a headless frame pays for its labels).
void BM_TextLayout40Runs(benchmark::State& state) {
  FontLibrary fonts;
  Scene scene = MakeScene();
  TextSettings settings;
  settings.style.size = 32;
  for (auto _ : state)
    for (size_t i = 0; i < scene.texts.size(); ++i)
      benchmark::DoNotOptimize(LayoutText(scene.texts[i], scene.textRects[i], settings, fonts));
}
BENCHMARK(BM_TextLayout40Runs)->Unit(benchmark::kMicrosecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
