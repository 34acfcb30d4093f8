#pragma once
// The shop's and the draw menu's tabs.

#include "economy/GachaManager.h"
#include "economy/ShopManager.h"
#include "engine/core/GameObject.h"
#include "foundation/GameEvent.h"
#include "ui/BtnSetAsLastSibling.h"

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
