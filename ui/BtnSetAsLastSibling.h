#pragma once
// Tab buttons of the full-screen menus. A tap brings the tab's page to the front and publishes the chosen
// tab through the owning manager; every tab of the group lights its "selected" marker from that manager's
// value. The upgrade menu's transcendent tabs carry a lock cover that opens on their growth conditions.
//
// Sections: IMenuButton, BtnSetAsLastSibling, the four tab kinds

#include "economy/GachaManager.h"
#include "economy/ShopManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameEvent.h"
#include "growth/CostumeManager.h"
#include "growth/UpgradeManager.h"

// ---- IMenuButton

// A tab other screens select from code (and scroll its page to a position).
template <class T>
class IMenuButton {
 public:
  virtual ~IMenuButton() = default;
  virtual T MenuType() const = 0;
  virtual void OnSelected() = 0;
  virtual void OnSelected(engine::Vector3 position) = 0;
};

// ---- BtnSetAsLastSibling

class BtnSetAsLastSibling : public engine::Component {
 public:
  engine::Ref<engine::Transform> targetTran;  // the tab's page
  engine::Ref<engine::Button> thisBtn;
  bool isSibling = true;  // a tap brings the page to the front

  void Awake() override;     // finds its button (with an error line) and binds Sibling when nothing is bound
  void OnEnable() override {}
  virtual void Sibling();    // the tap
  virtual void Button() {}   // publishes the selection
  virtual void GetBtn() {}   // the marker refresh

 protected:
  void PageToFront();
  void ActivatePage();
  // Scrolls the first scroll view under the page to the position's Y after 0.1 s (no page, view or
  // content: nothing).
  engine::Routine WaitPos(engine::Vector3 position);
  void Mark(engine::GameObject* marker, bool on);
  bool CoverShown(const engine::Ref<engine::GameObject>& cover) const;
};

// ---- the four tab kinds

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

class BtnSetAsLastSibling_Shop_Active : public BtnSetAsLastSibling, public IMenuButton<Shop_Menu> {
 public:
  Shop_Menu shopMenuType = Shop_Menu::Package;
  engine::Ref<engine::GameObject> activeMenuGo;

  void Awake() override;
  void Sibling() override;
  void Button() override;
  void GetBtn() override;

  Shop_Menu MenuType() const override { return shopMenuType; }
  void OnSelected() override;
  void OnSelected(engine::Vector3) override {}  // the shop keeps its scroll

 private:
  EventSubscription menuEvent;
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

class BtnSetAsLastSibling_GachaMain_Active : public BtnSetAsLastSibling {
 public:
  Dev::GachaType gachaType = Dev::GachaType::Pet;
  engine::Ref<engine::GameObject> activeMenuGo;

  void Awake() override;     // marker hidden
  void OnEnable() override;  // GetBtn
  void Sibling() override;
  void GetBtn() override;    // also brings the page to the front when selected
  void OnSelected();

 private:
  EventSubscription popUpFullGachaMainMenuEvent;
};
