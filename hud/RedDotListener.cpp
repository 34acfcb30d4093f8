/*
 * Shows or hides a button's badge from the badge registry, and switches an icon's animator with
 * the slot machine's auto play. Enabling starts a routine on the shared host that waits for the
 * game's start and for the registry, subscribes, and then reads the state once; after that the
 * event moves the badge. Disabling undoes whichever of these steps had been reached.
 */
#include "hud/RedDotListener.h"

#include "economy/SlotMachineManager.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ManagerReady.h"
#include "ui/RedDotManager.h"

namespace {
bool RegistryReady() {
  const RedDotManager* registry = RedDotManager::Instance();
  return registry && registry->IsInit;
}
}  // namespace

void RedDotListener::Awake() {
  if (!redDotGo) {
    SetEnabled(false);
    return;
  }
  redDotGo->SetActive(false);
}

void RedDotListener::OnEnable() {
  if (CoroutineRunner* host = CoroutineRunner::Instance()) _start = host->StartCoroutine(IeStart());
  if (RegistryReady()) UpdateRedDotState();
}

engine::Routine RedDotListener::IeStart() {
  co_await Admin::WaitFirstStart();
  co_await WaitReady<RedDotManager>();
  if (!_subscription)
    _subscription = RedDotManager::Instance()->OnRedDotTypeStateChanged.AddListener(this, &RedDotListener::OnStateChanged);
  if (engine::Button* button = thisBtn.get(); button && !_tapListener) _tapListener = button->onClick.AddListener([] {});
  // Read after subscribing: a change that came during the waits raised no call here and would
  // otherwise be missed.
  UpdateRedDotState();
  _start = {};
}

void RedDotListener::OnDisable() {
  // The routine runs on the shared host, so disabling this component does not end it; left
  // running, it would subscribe a disabled badge.
  if (_start)
    if (CoroutineRunner* host = CoroutineRunner::Instance()) host->StopCoroutine(_start);
  _start = {};
  if (_subscription)
    if (RedDotManager* registry = RedDotManager::Instance()) registry->OnRedDotTypeStateChanged.RemoveListener(_subscription);
  _subscription = {};
  if (engine::Button* button = thisBtn.get(); button && _tapListener) button->onClick.RemoveListener(_tapListener);
  _tapListener = 0;
}

void RedDotListener::UpdateRedDotState() {
  const RedDotManager* registry = RedDotManager::Instance();
  const bool on = registry && registry->IsInit && registry->CheckSpecificRedDot(redDotType);
  if (engine::GameObject* badge = redDotGo.get()) badge->SetActive(on);
}

void RedDotListener::OnStateChanged(RedDotType type, bool on) {
  if (type != redDotType) return;
  if (engine::GameObject* badge = redDotGo.get()) badge->SetActive(on);
}

void IconStateListener_AutoRoulette::SetEvent() {
  // The subscription doubles as the once-only mark; without a slot machine it stays empty, and a
  // later call can still subscribe.
  if (_autoRoulette) return;
  SlotMachineManager* slots = SlotMachineManager::Instance();
  if (!slots) return;
  _autoRoulette = slots->autoSlot.AddListener(this, [this](bool on) {
    if (engine::Animator* icon = animator.get()) icon->SetEnabled(on);
  });
}
