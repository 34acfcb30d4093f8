#pragma once
// The shop. For now it holds the expiry times of the bought timed products (the shop's server data, by
// product id, "o" round-trip text) and answers whether a bought buff runs; it is ready once the tables are.
// Its owned products (the shop's record by product id) stay empty until the shop loads them: until then no
// one owns the ad remover or the blessing.

#include <map>
#include <string>
#include <string_view>

#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "server/PlayFabUtil.h"

// The tabs of the shop.
GAME_ENUM(Shop_Menu, Package, gem, Ticket, Coin, Pass)

class ShopManager : public Singleton<ShopManager> {
 public:
  static constexpr const char* kDoubleBooster = "double_booster_01";
  static constexpr const char* kDayGold200 = "package_day_gold_200_001";
  static constexpr const char* kDayGold100 = "package_day_gold_100_101";
  static constexpr const char* kAdRemover = "package_zuveduzad_ad_001";
  static constexpr const char* kBlessAd = "package_bless_ad_001";

  bool isInit = false;  // ready; never lowered while the game scene lives
  std::map<std::string, std::string> productExpiry;  // product id to its expiry time

  bool IsGoldBuffActive() const { return Runs(kDayGold200) || Runs(kDayGold100); }  // a daily gold package runs
  bool HasDoubleBooster() const { return Runs(kDoubleBooster); }  // the double booster runs

  ServerDataMap ShopServerData;  // the owned products by product id
  bool HasAdRemover() const { return ShopServerData.count(kAdRemover) > 0; }    // ads give goods without watching
  bool HasBlessAdRemover() const { return ShopServerData.count(kBlessAd) > 0; }  // the ad buffs never end

  Shop_Menu shopMenu = Shop_Menu::Package;  // the shop's tab shown
  GameEvent<> menuChange;                    // the shown tab changed

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
  bool Runs(std::string_view product) const;  // its expiry parses and lies after the game clock's now
};
