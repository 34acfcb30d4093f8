#pragma once
// The upgrade screen opened by the HUD's growth button and by the shortcuts that name one of its tabs: seven
// windows (stat growth, artifacts, class options, rings, evolution, transcendent artifacts, transcendent
// growth), one tab button each, the 1 / 5 / 10 step buttons, the level-and-name label and the costume
// window. The two transcendent tabs stay locked until their growth conditions are met. Built in code under
// the template name the buttons open.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include "foundation/GameEvent.h"
#include "growth/UpgradeManager.h"
#include "ui/MenuOpener.h"

class ArtifactUpgrade;
class BtnSetAsLastSibling;
class ClassUp;
class EvolveUpgrade;
class RingMenu;
class StatUpgradeSlot;
class TStatUpgradeSlot;
class UpgradeArtifactSlot;
class UpgradeEvolveSlot;
class UpgradeTranscendentArtifactSlot;
class ValueChangerButton;

// A menu button that opens the upgrade screen on one tab (after the base opener's refusals and level check).
class MenuOpener_UpgradeTab : public MenuOpener {
 public:
  PopUp_Full_Upgrade_Menu tab = PopUp_Full_Upgrade_Menu::Reinforce;
  void PlaySound() override;  // the click, then the screen on its tab
};

// A tab and the window shown while it is the current one.
struct UpgradeMenuEntry {
  PopUp_Full_Upgrade_Menu menuType = PopUp_Full_Upgrade_Menu::Reinforce;
  engine::Ref<engine::GameObject> menuObject;
};

class PopUp_Full_Upgrade : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_Upgrade";

  std::vector<engine::Ref<BtnSetAsLastSibling>> btnSetAsLastSibling;  // the tabs, in PopUp_Full_Upgrade_Menu order
  engine::Ref<engine::Text> nameTmp;                                  // level and display id
  engine::Ref<engine::GameObject> chaCostumeGo;                       // the costume window, once shown
  std::vector<UpgradeMenuEntry> upgradeMenuEntries;

  std::vector<engine::Ref<StatUpgradeSlot>> slots;          // by stat
  std::vector<engine::Ref<UpgradeArtifactSlot>> artifactSlots;                      // by ArtifactsType
  std::vector<engine::Ref<UpgradeTranscendentArtifactSlot>> transcendentArtifactSlots;  // by type
  std::vector<engine::Ref<TStatUpgradeSlot>> transcendentSlots;                     // by TStatType
  std::vector<engine::Ref<ArtifactUpgrade>> allUpgradeBtns;   // artifacts, transcendent artifacts
  engine::Ref<ClassUp> classUp;                               // the class window
  engine::Ref<RingMenu> ringMenu;                             // the ring window
  std::vector<engine::Ref<UpgradeEvolveSlot>> evolveSlots;   // by EvolveType
  engine::Ref<EvolveUpgrade> evolveUpgrade;                   // reset all
  std::vector<engine::Ref<ValueChangerButton>> stepButtons;  // 1, 5, 10
  engine::Ref<engine::Button> closeBtn;

  void OnEnable() override;  // step buttons, name label; listens for a tab change and level-ups
  void OnDisable() override;
  void HandlePopUpFullUpgradeMenuChange();  // shows the current tab's window only

  // Selects a tab as its button's press would (a locked tab shows its lock's toast and stays unselected);
  // with a position, its window's scroll view moves there 0.1 s later. A value outside the tabs is logged.
  void Init(PopUp_Full_Upgrade_Menu tab);
  void Init(PopUp_Full_Upgrade_Menu tab, engine::Vector3 position);
  void ChaCostumeWindow();  // shows the costume window (built on its first showing)
  void WriteName();         // nameTmp from the current level and display id

  // The tab button of a tab; null when the screen has none.
  BtnSetAsLastSibling* TabButton(PopUp_Full_Upgrade_Menu tab) const;

  static void RegisterTemplate();
  static void Build(engine::GameObject& go);
  static std::string PortraitName(int stat);  // the picture of a stat's row: the stat's name

  // Opens the screen under the main canvas on a tab; null when it could not be made.
  static PopUp_Full_Upgrade* Open(PopUp_Full_Upgrade_Menu tab);

 private:
  template <class... Position>
  void Select(PopUp_Full_Upgrade_Menu tab, Position... position);
  EventSubscription _menuChange, _lvUp;
};
