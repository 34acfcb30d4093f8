/*
 * Opens the popup from its template and remembers the newest instance; closing hands it back
 * through its Pooling component, or just deactivates it when it has none.
 */
#include "ui/Popup_Full_DeathOption.h"

#include "engine/core/GameObject.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "ui/CanvasSystem.h"

void Popup_Full_DeathOption::ShowPopup() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<Popup_Full_DeathOption>(
      kTemplate, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(), engine::Vector3::one(),
      [](Popup_Full_DeathOption* popup) { _last = popup; });
}

void Popup_Full_DeathOption::HidePopup() {
  if (Pooling* link = GetComponent<Pooling>())
    link->SetPooling();
  else
    gameObject()->SetActive(false);
}
