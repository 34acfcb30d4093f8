/*
 * Checks whether locked features are open by comparing the player's progress with configured or
 * fixed thresholds, and opens the popups behind stage-locked menu buttons. Those buttons get here
 * through a handler placed in MenuOpener during static initialization: GlobalMenuOpen decides,
 * then OpenMenu picks the popup. The two transcendent checks read UpgradeManager's levels instead
 * and, once met, also hide the lock they are given.
 */
#include "growth/UnlockConditionUtil.h"

#include "foundation/tables/TableManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/UpgradeManager.h"
#include "stages/StageManager.h"
#include "ui/MenuOpener.h"

namespace {
void Hide(engine::GameObject* lockGo) {
  if (lockGo && lockGo->activeSelf()) lockGo->SetActive(false);
}
}  // namespace

bool UnlockConditionUtil::GlobalMenuOpen(const std::string& menuName) {
  StageManager* stages = StageManager::Instance();
  const TableManager* tables = TableManager::Instance();
  const int reached = stages ? stages->GetStage(Dev::StageType::Normal) : 0;
  const int needed =
      tables && tables->entityGlobalConfig ? tables->entityGlobalConfig->keyValueManager.GetValue<int>(menuName) : 0;
  // Reaching the stage itself is enough: a menu that needs 30 stays closed at 29 and opens at 30.
  return reached >= needed;
}

void UnlockConditionUtil::OpenMenu(const std::string& menuName) {
  if (menuName == "openBtn_evolutionBtn") {
    PopUp_Full_Upgrade::Open(PopUp_Full_Upgrade_Menu::Evolve);
  } else if (menuName == "openBtn_ArtifactsBtn") {
    PopUp_Full_Upgrade::Open(PopUp_Full_Upgrade_Menu::Artifact);
  } else if (menuName == "openBtn_ScoutBtn") {
    MenuOpener::CreateMenu("PopUp_Full_Scout");
  } else if (menuName == "openBtn_DungeonCandyBtn" || menuName == "openBtn_DungeonGoldBtn" ||
             menuName == "openBtn_DungeonRouletteBtn") {
    MenuOpener::CreateMenu("PopUp_Full_DungeonMain");
  }
}

bool UnlockConditionUtil::TranscendentArtifactOpen(engine::GameObject* lockGo) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades) return false;
  // A single artifact at 99 keeps the tab closed, and lockGo is then left as it is, not shown
  // again.
  for (const ArtifactData& artifact : upgrades->artfactsDatas)
    if (artifact.lv < kTranscendentArtifactLv) return false;
  Hide(lockGo);
  return true;
}

bool UnlockConditionUtil::TranscendentGrowthOpen(engine::GameObject* lockGo) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || upgrades->growthDatas.empty() || upgrades->growthDatas[0].Lv < kTranscendentGrowthLv) return false;
  Hide(lockGo);
  return true;
}

// ---- what the menu buttons ask of the unlock rules: a stage-locked menu opened when its stage is reached
namespace {
// The constant exists for its initializer: the assignment installs the handler and the comma makes
// the value true. OpenMenu tests no stage itself, so the handler has to ask GlobalMenuOpen first.
[[maybe_unused]] const bool kServesMenus = (MenuOpener::openStageLockedMenu = [](const std::string& menuName) {
  if (UnlockConditionUtil::GlobalMenuOpen(menuName)) UnlockConditionUtil::OpenMenu(menuName);
}, true);
}  // namespace
