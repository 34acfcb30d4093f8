#pragma once
// The growth menus' tabs: the upgrade screen's (its transcendent tabs carry a lock cover that opens on their
// growth conditions) and the costume window's.

#include "engine/core/GameObject.h"
#include "foundation/GameEvent.h"
#include "growth/CostumeManager.h"
#include "growth/UpgradeManager.h"
#include "ui/BtnSetAsLastSibling.h"

class BtnSetAsLastSibling_Upgrade_Active : public BtnSetAsLastSibling, public IMenuButton<PopUp_Full_Upgrade_Menu> {
 public:
  PopUp_Full_Upgrade_Menu popUpFullUpgradeMenu = PopUp_Full_Upgrade_Menu::Reinforce;
  engine::Ref<engine::GameObject> activeMenuGo;
  engine::Ref<engine::GameObject> lockGo;

  void Awake() override;
  void OnEnable() override;   // a shown cover is checked now and on the manager's unlock events
  void OnDisable() override;
  void Sibling() override;
  void Button() override;
  void GetBtn() override;
  void TranscendentArtifactOpenCheck();
  void TranscendentGrowthOpenCheck();

  PopUp_Full_Upgrade_Menu MenuType() const override { return popUpFullUpgradeMenu; }
  void OnSelected() override;
  void OnSelected(engine::Vector3 position) override;

 private:
  EventSubscription popUpFullUpgradeMenuEvent, artifactOpen, growthOpen;
};

class BtnSetAsLastSibling_Costume_Active : public BtnSetAsLastSibling {
 public:
  CostumeMenu costumeMenu = CostumeMenu::Costume;
  engine::Ref<engine::GameObject> activeMenuGo;
  engine::Ref<engine::GameObject> lockGo;

  void Awake() override;
  void OnEnable() override;  // a shown cover over a value outside the menu logs an error
  void Sibling() override;
  void Button() override;
  void GetBtn() override;
  void OnSelected();
  void OnSelected(engine::Vector3 position);

 private:
  EventSubscription menuEvent;
};
