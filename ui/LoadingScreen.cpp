/*
 * Builds the loading canvas in code and hands the LoadingManager on it the parts it works with:
 * the canvas transform, the bar and the step label. The finished manager is returned to the
 * caller.
 */
#include "ui/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/LoadingManager.h"
#include "ui/UiBuilder.h"

using namespace engine;

LoadingManager* LoadingScreen::Build() {
  GameObject* canvasGo = GameObject::Create<RectTransform>("LoadingCanvas");
  canvasGo->AddComponent<Canvas>();
  auto* manager = canvasGo->AddComponent<LoadingManager>();
  manager->canvas = &canvasGo->transform();
  Transform* root = &canvasGo->transform();

  // Zero size with stretched anchors adds nothing to the parent's own size, so the panel covers
  // the canvas.
  RectTransform* back = UiBuilder::Place("Background", root, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                         {0, 0}, {0, 0});
  UiBuilder::Panel(back, {0.07f, 0.08f, 0.12f, 1});
  RectTransform* title = UiBuilder::Place("Title", root, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                          {1200, 200}, {0, 160});
  UiBuilder::Label(title, "<b>Idle Cats</b>", 96);

  // Bar and step line share the bottom anchor and pivot, so their offsets must not overlap: the
  // bar spans 140 to 176, the line starts at 190.
  RectTransform* barRect = UiBuilder::Place("LoadingBar", root, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                            {1200, 36}, {0, 140});
  manager->loadingBar = UiBuilder::Bar(barRect, {0.2f, 0.2f, 0.25f, 1}, {0.35f, 0.8f, 0.45f, 1});
  RectTransform* descRect = UiBuilder::Place("Desc", root, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                             {1200, 80}, {0, 190});
  manager->desc = UiBuilder::Label(descRect, "", 40);
  return manager;
}
