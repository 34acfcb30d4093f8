// The UI pass over a tree of 2,000 elements, headless: layout, the draw list and a hit test per frame, when
// everything changed (the canvas resized) and when nothing did (the frame is reused). Then the off-screen
// SDL2 frame of a HUD with an open popup.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HighlightOverlay.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

RectTransform* Node(const char* name, Transform* parent, Vector2 amin, Vector2 amax, Vector2 size, Vector2 pos) {
  GameObject* go = GameObject::Create<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetAnchors(amin, amax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// 40 panels in a grid, each a vertical group of 24 rows with an icon: 40 + 40×24×2 = 1,960 elements, plus
// a few labels and buttons.
Canvas* BuildTree(int texts) {
  GameObject* cgo = GameObject::Create<RectTransform>("Canvas");
  Canvas* canvas = cgo->AddComponent<Canvas>();
  RectTransform* gridRt = Node("Grid", &cgo->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {230, 260};
  grid->spacing = {8, 8};
  for (int p = 0; p < 40; ++p) {
    RectTransform* panel = Node("Panel", gridRt, {0, 1}, {0, 1}, {230, 260}, {0, 0});
    panel->gameObject()->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
    auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childForceExpandWidth = true;
    for (int r = 0; r < 24; ++r) {
      RectTransform* row = Node("Row", panel, {0, 1}, {0, 1}, {200, 10}, {0, 0});
      row->gameObject()->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.4f, 1});
      if (r == 0) row->gameObject()->AddComponent<Button>();
      RectTransform* icon = Node("Icon", row, {0, 0.5f}, {0, 0.5f}, {8, 8}, {6, 0});
      icon->gameObject()->AddComponent<Image>()->SetSprite("Icon_" + std::to_string(r % 8));
    }
  }
  for (int t = 0; t < texts; ++t) {
    RectTransform* l = Node("Label", &cgo->transform(), {0, 1}, {0, 1}, {420, 60}, {240.0f + 450 * (t % 4), -40.0f - 70 * (t / 4)});
    l->gameObject()->AddComponent<Text>()->SetText("<b>골드</b> <sprite name=Coin> <color=#FFD700>" + std::to_string(123456 + t) + "</color>");
  }
  return canvas;
}

void BM_Ui2000ElementsEverythingChanged(benchmark::State& state) {
  Screen::SetResolution(1920, 1080);
  Runtime runtime;
  BuildTree(0);
  UiSystem& ui = UiSystem::Get();
  ui.UpdateLayout();
  ui.UpdateLayout();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    Screen::SetResolution(flip ? 1600 : 1920, flip ? 900 : 1080);  // every rectangle changes
    const DrawList& list = ui.BuildUi();
    benchmark::DoNotOptimize(ui.Raycast({700, 400}));
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = static_cast<double>(ui.BuildUi().size());
  Screen::SetResolution(1920, 1080);
}
BENCHMARK(BM_Ui2000ElementsEverythingChanged)->Unit(benchmark::kMicrosecond);

void BM_Ui2000ElementsNothingChanged(benchmark::State& state) {
  Screen::SetResolution(1920, 1080);
  Runtime runtime;
  BuildTree(0);
  UiSystem& ui = UiSystem::Get();
  ui.UpdateLayout();
  ui.UpdateLayout();
  int builds = ui.uiBuilds();
  for (auto _ : state) {
    const DrawList& list = ui.BuildUi();
    benchmark::DoNotOptimize(ui.Raycast({700, 400}));
    benchmark::DoNotOptimize(list.size());
  }
  if (ui.uiBuilds() != builds) state.SkipWithError("an unchanged UI was rebuilt");
}
BENCHMARK(BM_Ui2000ElementsNothingChanged)->Unit(benchmark::kMicrosecond);

// The HUD (panels, labels, buttons) with a popup open over a darkening overlay, drawn off-screen.
void BM_OffscreenHudWithPopup(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Screen::SetResolution(1920, 1080);
  Runtime runtime;
  std::string error;
  std::shared_ptr<SdlRenderer> r(SdlRenderer::CreateOffscreen({1920, 1080}, &error));
  if (!r) {
    state.SkipWithError(error.c_str());
    return;
  }
  UiSystem& ui = UiSystem::Get();
  ui.SetRenderer(r);
  Canvas* canvas = BuildTree(40);
  RectTransform* shade = Node("Shade", &canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  shade->gameObject()->AddComponent<HighlightOverlay>();
  RectTransform* popup = Node("Popup", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 600}, {0, 0});
  popup->gameObject()->AddComponent<Image>()->SetSprite("PopupFrame");
  RectTransform* title = Node("Title", popup, {0, 1}, {1, 1}, {-40, 80}, {0, -60});
  title->gameObject()->AddComponent<Text>()->SetText("<size=120%><b>보상 Reward</b></size>");
  float x = 0;
  for (auto _ : state) {
    x = x == 0 ? 1 : 0;  // the popup moves a pixel, so the UI is laid out and drawn anew
    popup->SetAnchoredPosition({x, 0});
    ui.RenderFrame();
  }
}
BENCHMARK(BM_OffscreenHudWithPopup)->Unit(benchmark::kMillisecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
