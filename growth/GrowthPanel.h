#pragma once
// The growth panel, the upgrade screen opened by the HUD's growth button: tabs over the thirteen stat
// rows, the artifacts, the transcendent artifacts and the transcendent bonuses, and the 1 / 5 / 10 step
// buttons. The two transcendent tabs stay locked until their growth conditions are met. Built in code
// under the template name the button opens.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

#include "foundation/GameEvent.h"
#include "growth/UpgradeManager.h"

class ArtifactUpgrade;
class StatUpgradeSlot;
class TStatUpgradeSlot;
class UpgradeArtifactSlot;
class UpgradeTranscendentArtifactSlot;
class ValueChangerButton;

// A tab of the panel: selects its window, or with its lock showing tells what opens it.
class UpgradeTabButton : public engine::Component {
 public:
  PopUp_Full_Upgrade_Menu menuType = PopUp_Full_Upgrade_Menu::Reinforce;
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<engine::GameObject> lockGo;  // shown while the tab's condition is unmet
  void OnEnable() override;   // re-checks the lock; listens to the transcendent open event
  void OnDisable() override;
  void Press();               // the tab, or the reason it is locked
  bool IsOpen();              // the condition, hiding the lock once met

 private:
  EventSubscription _opened;
};

class GrowthPanel : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_Upgrade";

  std::vector<engine::Ref<StatUpgradeSlot>> slots;          // by stat
  std::vector<engine::Ref<UpgradeArtifactSlot>> artifactSlots;                      // by ArtifactsType
  std::vector<engine::Ref<UpgradeTranscendentArtifactSlot>> transcendentArtifactSlots;  // by type
  std::vector<engine::Ref<TStatUpgradeSlot>> transcendentSlots;                     // by TStatType
  std::vector<engine::Ref<ArtifactUpgrade>> allUpgradeBtns;   // artifacts, transcendent artifacts
  std::vector<engine::Ref<UpgradeTabButton>> tabs;            // in PopUp_Full_Upgrade_Menu order of the windows
  std::vector<std::pair<PopUp_Full_Upgrade_Menu, engine::Ref<engine::GameObject>>> upgradeMenuEntries;
  std::vector<engine::Ref<ValueChangerButton>> stepButtons;  // 1, 5, 10
  engine::Ref<engine::Button> closeBtn;

  void OnEnable() override;  // the step buttons show the shared choice; listens for a tab change
  void OnDisable() override;
  void HandlePopUpFullUpgradeMenuChange();  // shows the current tab's window only

  static void RegisterTemplate();
  static void Build(engine::GameObject& go);
  static std::string PortraitName(int stat);  // the picture of a stat's row: the stat's name

 private:
  EventSubscription _menuChange;
};
