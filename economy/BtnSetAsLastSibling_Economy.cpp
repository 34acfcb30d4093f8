/*
 * Keeps the tab buttons in step with the selection their manager holds. A press stores the tab's
 * own type in ShopManager or GachaManager and raises that manager's change event; the listening
 * tabs answer by comparing the stored type with their own and setting their markers.
 */
#include "economy/BtnSetAsLastSibling_Economy.h"

#include "engine/base/Log.h"
#include "foundation/EventManager.h"

// ---- shop tabs

void BtnSetAsLastSibling_Shop_Active::Awake() {
  BtnSetAsLastSibling::Awake();
  if (ShopManager* shop = ShopManager::Instance(); shop && !menuEvent)
    menuEvent = shop->menuChange.AddListener(this, [this] { GetBtn(); });
}

void BtnSetAsLastSibling_Shop_Active::Sibling() {
  BtnSetAsLastSibling::Sibling();
  PageToFront();
  Button();
}

void BtnSetAsLastSibling_Shop_Active::Button() {
  if (ShopManager* shop = ShopManager::Instance()) {
    // Stored before the event goes out, because GetBtn compares against this field while the event
    // runs.
    shop->shopMenu = shopMenuType;
    shop->menuChange.Invoke();
  }
}

void BtnSetAsLastSibling_Shop_Active::GetBtn() {
  const ShopManager* shop = ShopManager::Instance();
  Mark(activeMenuGo.get(), shop && shop->shopMenu == shopMenuType);
}

// Names the base Sibling explicitly: the override calls Button itself, so going through it would
// raise menuChange twice for one selection.
void BtnSetAsLastSibling_Shop_Active::OnSelected() {
  BtnSetAsLastSibling::Sibling();
  Button();
}

// ---- draw tabs

void BtnSetAsLastSibling_GachaMain_Active::Awake() {
  BtnSetAsLastSibling::Awake();
  Mark(activeMenuGo.get(), false);
  if (GachaManager* gacha = GachaManager::Instance(); gacha && !popUpFullGachaMainMenuEvent)
    popUpFullGachaMainMenuEvent = gacha->MenuChange.AddListener(this, [this] { GetBtn(); });
}

void BtnSetAsLastSibling_GachaMain_Active::OnEnable() { GetBtn(); }

void BtnSetAsLastSibling_GachaMain_Active::Sibling() {
  if (GachaManager* gacha = GachaManager::Instance()) {
    gacha->gachaType = gachaType;
    gacha->MenuChange.Invoke();
  }
}

void BtnSetAsLastSibling_GachaMain_Active::GetBtn() {
  const GachaManager* gacha = GachaManager::Instance();
  const bool selected = gacha && gacha->gachaType == gachaType;
  Mark(activeMenuGo.get(), selected);
  // Just the matching tab moves its page, so the others cannot cover it.
  if (selected) PageToFront();
}

void BtnSetAsLastSibling_GachaMain_Active::OnSelected() {
  Sibling();
  Button();
}
