#pragma once
// The shop: five tabs of product cards, one card a package row of the tab's sheet. A tab brings its page to
// the front; every card keeps counting down behind it.

#include <vector>

#include "economy/BtnSetAsLastSibling_Economy.h"
#include "economy/ShopManager.h"
#include "economy/Slot_shop.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/GameEvent.h"

class PopUp_Full_Shop : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_Shop";

  std::vector<engine::Ref<BtnSetAsLastSibling_Shop_Active>> btnSetAsLastSibling;  // the tabs, in tab order
  std::vector<engine::Ref<engine::Transform>> pages;                              // by tab
  std::vector<engine::Ref<Slot_shop>> slots;                                      // every card, tab by tab

  void OnEnable() override;   // on the shop's chosen tab; follows later choices
  void OnDisable() override;
  void Init(Shop_Menu menuType);  // selects that tab

  Slot_shop* Slot(ShopProductType product) const;  // the first card of that product
  static void Build(engine::GameObject& go);
  static void Register();  // the template

  // Opens the shop on a tab (the banners, the buff popup, the passes); null without a screen.
  static PopUp_Full_Shop* Open(Shop_Menu menuType);

 private:
  void ShowPage();
  EventSubscription menuEvent_;
  engine::ObjectId followed_{};
};
