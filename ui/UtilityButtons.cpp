/*
 * Small components that turn a button tap into one action, mostly by adding a listener when they
 * start or are enabled. The upgrade-step buttons share Dev::upgradeValueType: a tap writes it and
 * raises an event, and each subscribed button then recolours itself by comparing.
 */
#include "ui/UtilityButtons.h"

#include "engine/ui/RectTransform.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"

void SettingAsLastSibling::Start() {
  engine::Button* button = btn.get();
  if (!button || button->onClick.GetPersistentEventCount() > 0) return;
  button->onClick.AddListener([this] {
    // The target is read at the tap, so it may be assigned after Start.
    if (engine::GameObject* go = target.get()) go->transform().SetAsLastSibling();
  });
}

void CoinListToggle::Awake() {
  if (engine::Button* button = toggleBtn.get()) button->onClick.AddListener([this] { Toggle(); });
}

void CoinListToggle::Toggle() {
  const bool wasExpanded = isToggle;
  isToggle = !isToggle;
  if (engine::RectTransform* rect = rectTransform.get()) rect->SetSizeDelta(wasExpanded ? kCollapsed : kExpanded);
}

void ValueChangerButton::OnEnable() {
  if (isEvent) return;
  isEvent = true;
  if (EventManager* bus = EventManager::Instance())
    _event = bus->UpgradeValueChangerEvent.AddListener(this, &ValueChangerButton::ChangeValue);
  if (engine::Button* button = thisBtn.get()) button->onClick.AddListener([this] { SetValue(); });
}

// No handle is kept for the tap, so the button's listeners are cleared as a whole. Resetting
// isEvent lets the next OnEnable subscribe again.
void ValueChangerButton::OnDisable() {
  if (EventManager* bus = EventManager::Instance(); bus && _event) bus->UpgradeValueChangerEvent.RemoveListener(_event);
  _event = {};
  if (engine::Button* button = thisBtn.get()) button->onClick.RemoveAllListeners();
  isEvent = false;
}

void ValueChangerButton::SetValue() {
  // The shared value must be written before the event, because the listeners read it to pick their
  // colour.
  Dev::upgradeValueType = valueType;
  if (EventManager* bus = EventManager::Instance()) bus->UpgradeValueChangerEvent.Invoke();
}

void ValueChangerButton::ChangeValue() {
  engine::Button* button = thisBtn.get();
  engine::Graphic* image = button ? button->targetGraphic() : nullptr;
  if (image) image->SetColor(Dev::upgradeValueType == valueType ? onColor : offColor);
}

void BtnSetScroll::OnUpdateItem() {
  DebugUtil::DebugText("Type");
  if (EventManager* bus = EventManager::Instance()) bus->event_UpgradeSlotPoolingEvent.Invoke();
}

// Runs from both OnEnable and Start; the stored handles keep each listener single, while a button
// or bus absent the first time gets another try. Initialization runs on every call and every slot
// upgrade, so overrides must bear repetition.
void MergeBtnSystem::Hook() {
  if (!thisBtn) thisBtn = GetComponent<engine::Button>();
  if (engine::Button* button = thisBtn.get(); button && !_tap) _tap = button->onClick.AddListener([this] { Merge(); });
  if (EventManager* bus = EventManager::Instance(); bus && !_slotUpgrade)
    _slotUpgrade = bus->event_SlotUpgradeEvent.AddListener(this, &MergeBtnSystem::Initialization);
  Initialization();
}
