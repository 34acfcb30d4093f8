/*
 * Keeps one shared panel in _instance: the first call with true creates it, and later calls only
 * toggle it and move it to the front.
 */
#include "ui/BlackoutPanel.h"

#include "engine/core/GameObject.h"
#include "foundation/ObjectCreator.h"
#include "ui/CanvasSystem.h"

void BlackoutPanel::Show(bool isOn) {
  // The reference is empty before the first creation, which leads to the creating branch below.
  if (BlackoutPanel* panel = _instance.get()) {
    panel->gameObject()->SetActive(isOn);
    panel->transform().SetAsLastSibling();
    return;
  }
  if (!isOn) return;
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<BlackoutPanel>(
      "BlackoutPanel", canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(), engine::Vector3::one(),
      [](BlackoutPanel* panel) {
        _instance = panel;
        panel->gameObject()->SetActive(true);
        panel->transform().SetAsLastSibling();
      });
}
