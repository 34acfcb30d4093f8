/*
 * Lets the player pick how many draws the slot machine makes and switch its automatic repeat. A
 * click stores the count, hands it to SlotMachineManager and then recolours the buttons from what
 * the manager now holds, so the manager's number decides the highlight and the local count is only
 * the fallback without one.
 */
#include "economy/Popup_SlotChooser.h"

#include "economy/SlotMachineManager.h"
#include "engine/core/GameObject.h"
#include "foundation/MissionUtil.h"

void Popup_SlotChooser::Awake() {
  if (const SlotMachineManager* slots = SlotMachineManager::Instance()) count = slots->spawnGachaNum;
  for (size_t i = 0; i < countSelectBtns.size() && i < countNum.size(); ++i) {
    engine::Button* button = countSelectBtns[i].get();
    // A button that already has a persistent listener is left alone, or one click would be handled
    // twice.
    if (!button || button->onClick.GetPersistentEventCount() > 0) continue;
    const int chosen = countNum[i];
    button->onClick.AddListener([this, chosen] {
      count = chosen;
      SelectCount(chosen);
      SetColor();
    });
  }
  SetColor();
}

void Popup_SlotChooser::OnEnable() { MissionUtil::IncreaseMissionCount(Dev::MissionType::SlotChooser, 1); }

void Popup_SlotChooser::SelectCount(int chosen) {
  if (SlotMachineManager* slots = SlotMachineManager::Instance()) slots->SpawnGachaNum(chosen);
}

void Popup_SlotChooser::SetColor() {
  const SlotMachineManager* slots = SlotMachineManager::Instance();
  // Read after SelectCount, so a count the manager did not take over is not highlighted.
  const int current = slots ? slots->spawnGachaNum : count;
  for (size_t i = 0; i < countSelectBtns.size() && i < countNum.size(); ++i) {
    engine::Button* button = countSelectBtns[i].get();
    if (!button) continue;
    const engine::Color c = countNum[i] == current ? selectedColor : defaultColor;
    button->colors.normalColor = c;  // the button's states all show it; its other settings stay
    button->colors.pressedColor = c;
  }
}

void Popup_SlotChooser::AutoSetting() {
  SlotMachineManager* slots = SlotMachineManager::Instance();
  if (!slots) return;
  // The manager holds the switch; the check mark only copies it.
  slots->isSlotMachineLoop = !slots->isSlotMachineLoop;
  if (autoCheckImg) autoCheckImg->SetActive(slots->isSlotMachineLoop);
  slots->RefreshChooserText();
}
