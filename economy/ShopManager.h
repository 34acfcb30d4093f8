#pragma once
// The shop. For now it holds the expiry times of the bought timed products (the shop's server data, by
// product id, "o" round-trip text) and answers whether a bought buff runs; it is ready once the tables are.

#include <map>
#include <string>
#include <string_view>

#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

// The tabs of the shop.
GAME_ENUM(Shop_Menu, Package, gem, Ticket, Coin, Pass)

class ShopManager : public Singleton<ShopManager> {
 public:
  static constexpr const char* kDoubleBooster = "double_booster_01";
  static constexpr const char* kDayGold200 = "package_day_gold_200_001";
  static constexpr const char* kDayGold100 = "package_day_gold_100_101";

  bool isInit = false;  // ready; never lowered while the game scene lives
  std::map<std::string, std::string> productExpiry;  // product id to its expiry time

  bool IsGoldBuffActive() const { return Runs(kDayGold200) || Runs(kDayGold100); }  // a daily gold package runs
  bool HasDoubleBooster() const { return Runs(kDoubleBooster); }  // the double booster runs

  Shop_Menu shopMenu = Shop_Menu::Package;  // the shop's tab shown
  GameEvent<> menuChange;                    // the shown tab changed

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
  bool Runs(std::string_view product) const;  // its expiry parses and lies after the game clock's now
};
