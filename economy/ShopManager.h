#pragma once
// The shop. For now no server shop data is held, so no bought buff runs: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

// The tabs of the shop.
GAME_ENUM(Shop_Menu, Package, gem, Ticket, Coin, Pass)

class ShopManager : public Singleton<ShopManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  bool IsGoldBuffActive() const { return false; }  // a daily gold package runs (none without shop data)
  bool HasDoubleBooster() const { return false; }  // the double booster runs (none without shop data)

  Shop_Menu shopMenu = Shop_Menu::Package;  // the shop's tab shown
  GameEvent<> menuChange;                    // the shown tab changed

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
