/*
 * Handles taps on the tabs of the upgrade screen and the costume window, and selections of them
 * from code. A tap runs the base tab's step, then stops if the lock cover was showing; otherwise
 * it brings the page to the front, writes the tab into the manager's current-menu field and
 * invokes the manager's change event. Tabs subscribe to that event in Awake, so one publish lets
 * the subscribed tabs compare themselves with the field and update their marks. The field must
 * therefore be set before the event is invoked.
 */
#include "growth/BtnSetAsLastSibling_Growth.h"

#include "engine/base/Log.h"
#include "foundation/EventManager.h"
#include "growth/GrowthStats.h"
#include "growth/UnlockConditionUtil.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"

namespace {
void Toast(const std::string& text) { AlarmPopup::Show(text, AlarmPopupType::Temporary, 2); }
}  // namespace

// ---- upgrade tabs

void BtnSetAsLastSibling_Upgrade_Active::Awake() {
  BtnSetAsLastSibling::Awake();
  // The test of the handle keeps a repeated Awake from adding a second listener, which would
  // refresh the mark twice per change.
  if (UpgradeManager* upgrades = UpgradeManager::Instance(); upgrades && !popUpFullUpgradeMenuEvent)
    popUpFullUpgradeMenuEvent = upgrades->popUpFullUpgradeMenuChange.AddListener(this, [this] { GetBtn(); });
}

void BtnSetAsLastSibling_Upgrade_Active::OnEnable() {
  // With no cover showing there is nothing left to unlock, so the tab takes neither the check nor
  // a listener.
  if (!CoverShown(lockGo)) return;
  UpgradeManager* upgrades = UpgradeManager::Instance();
  switch (popUpFullUpgradeMenu) {
    case PopUp_Full_Upgrade_Menu::TranscendentArtifact:
      // The result is dropped on purpose: the call is given the cover itself, and merely showing
      // the tab calls for no toast.
      UnlockConditionUtil::TranscendentArtifactOpen(lockGo.get());
      // Added even if the check above has just passed; the handler tests the cover first, so an
      // event on an opened tab does nothing.
      if (upgrades && !artifactOpen)
        artifactOpen = upgrades->TranscendentArtifactOpen.AddListener(
            this, &BtnSetAsLastSibling_Upgrade_Active::TranscendentArtifactOpenCheck);
      return;
    case PopUp_Full_Upgrade_Menu::TranscendentGrowth:
      UnlockConditionUtil::TranscendentGrowthOpen(lockGo.get());
      if (upgrades && !growthOpen)
        growthOpen = upgrades->TranscendentGrowthOpen.AddListener(
            this, &BtnSetAsLastSibling_Upgrade_Active::TranscendentGrowthOpenCheck);
      return;
    // These tabs have no growth condition here. They are listed so that only a value outside the
    // enum falls through to the error.
    case PopUp_Full_Upgrade_Menu::Reinforce:
    case PopUp_Full_Upgrade_Menu::Artifact:
    case PopUp_Full_Upgrade_Menu::Classup:
    case PopUp_Full_Upgrade_Menu::Ring:
    case PopUp_Full_Upgrade_Menu::Evolve:
      return;
  }
  engine::Log::Error("<color=red>BtnSetAsLastSibling_Upgrade_Active: tab out of range</color>");
}

void BtnSetAsLastSibling_Upgrade_Active::OnDisable() {
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) {
    if (artifactOpen) upgrades->TranscendentArtifactOpen.RemoveListener(artifactOpen);
    if (growthOpen) upgrades->TranscendentGrowthOpen.RemoveListener(growthOpen);
  }
  // Cleared even when the manager is already gone: OnEnable subscribes only while a handle is
  // empty, so a stale one would leave the tab deaf to unlock events the next time it is shown.
  artifactOpen = growthOpen = {};
}

void BtnSetAsLastSibling_Upgrade_Active::TranscendentArtifactOpenCheck() {
  if (CoverShown(lockGo)) UnlockConditionUtil::TranscendentArtifactOpen(lockGo.get());
}

void BtnSetAsLastSibling_Upgrade_Active::TranscendentGrowthOpenCheck() {
  if (CoverShown(lockGo)) UnlockConditionUtil::TranscendentGrowthOpen(lockGo.get());
}

void BtnSetAsLastSibling_Upgrade_Active::Sibling() {
  BtnSetAsLastSibling::Sibling();
  // The condition is tested again at the tap, so one met since the last check is noticed; the
  // toast appears only if it still fails.
  if (CoverShown(lockGo)) {
    if (popUpFullUpgradeMenu == PopUp_Full_Upgrade_Menu::TranscendentGrowth) {
      if (!UnlockConditionUtil::TranscendentGrowthOpen(lockGo.get())) Toast("일반성장 공격력 레벨 1000달성을 해야합니다.");
    } else if (popUpFullUpgradeMenu == PopUp_Full_Upgrade_Menu::TranscendentArtifact) {
      if (!UnlockConditionUtil::TranscendentArtifactOpen(lockGo.get()))
        if (auto language = LocalizationManager::Current())
          Toast(language->GetLocalizedString("AllArtifactsMaxLevelCondition"));
    }
    return;  // a lock that just opened leaves the tab unchanged until the next tap; its page stays hidden
  }
  ActivatePage();
  PageToFront();
  Button();
}

void BtnSetAsLastSibling_Upgrade_Active::Button() {
  // Every shown row refreshes on these events, and the stats they read do not change in between.
  GrowthStats::Recompute();
  // A named local, so it lives to the end of the method and spans both events below; an unnamed
  // temporary would be gone before the first one.
  GrowthStats::SharedPass shared;
  if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.Invoke();
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) {
    upgrades->PopUpFullUpgradeMenu = popUpFullUpgradeMenu;
    upgrades->popUpFullUpgradeMenuChange.Invoke();
  }
}

void BtnSetAsLastSibling_Upgrade_Active::GetBtn() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  Mark(activeMenuGo.get(), upgrades && upgrades->PopUpFullUpgradeMenu == popUpFullUpgradeMenu);
}

// A selection from code is a press: the tap already publishes the tab once (and a locked tab only
// answers with its lock).
void BtnSetAsLastSibling_Upgrade_Active::OnSelected() { Sibling(); }

void BtnSetAsLastSibling_Upgrade_Active::OnSelected(engine::Vector3 position) {
  // Read before Sibling, which may open the lock. A tab that opens on this very press still counts
  // as locked here and starts no wait, in step with Sibling, which leaves its page hidden.
  const bool locked = CoverShown(lockGo);
  Sibling();
  if (!locked) StartCoroutine(WaitPos(position));
}

// ---- costume tabs

void BtnSetAsLastSibling_Costume_Active::Awake() {
  BtnSetAsLastSibling::Awake();
  if (CostumeManager* costumes = CostumeManager::Instance(); costumes && !menuEvent)
    menuEvent = costumes->menuEvent.AddListener(this, [this] { GetBtn(); });
}

void BtnSetAsLastSibling_Costume_Active::OnEnable() {
  if (CoverShown(lockGo) && costumeMenu != CostumeMenu::Costume && costumeMenu != CostumeMenu::Sword)
    engine::Log::Error("<color=red>BtnSetAsLastSibling_Costume_Active: tab out of range</color>");
}

void BtnSetAsLastSibling_Costume_Active::Sibling() {
  BtnSetAsLastSibling::Sibling();
  if (CoverShown(lockGo)) return;
  PageToFront();
  Button();
}

void BtnSetAsLastSibling_Costume_Active::Button() {
  if (CostumeManager* costumes = CostumeManager::Instance()) {
    costumes->costumeMenu = costumeMenu;
    costumes->menuEvent.Invoke();
  }
  // Updates this tab's own mark even when it has no subscription, for example because no manager
  // existed at Awake.
  GetBtn();
}

void BtnSetAsLastSibling_Costume_Active::GetBtn() {
  const CostumeManager* costumes = CostumeManager::Instance();
  Mark(activeMenuGo.get(), costumes && costumes->costumeMenu == costumeMenu);
}

void BtnSetAsLastSibling_Costume_Active::OnSelected() {
  Sibling();
  Button();
}

void BtnSetAsLastSibling_Costume_Active::OnSelected(engine::Vector3 position) {
  Sibling();
  StartCoroutine(WaitPos(position));
  Button();
}
