#pragma once
// The shop's record of bought products (the back end's "Shop" root key, by product key: how often, when last,
// until when a timed one runs), loaded once at the start, and the owned checks every feature asks. Until the
// load has completed (`isInit`) and after a failed one the record is empty: nothing is owned.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/ShopProductType.h"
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

  bool isInit = false;  // the record has been loaded once; never lowered while the game scene lives

  ServerDataMap ShopServerData;  // the bought products by product key; a save replaces it with the written map

  bool IsGoldBuffActive() const { return Runs(kDayGold200) || Runs(kDayGold100); }  // a daily gold package runs
  bool HasDoubleBooster() const { return Runs(kDoubleBooster); }  // the double booster runs
  bool HasAdRemover() const { return ShopServerData.count(kAdRemover) > 0; }    // ads give goods without watching
  bool HasBlessAdRemover() const { return ShopServerData.count(kBlessAd) > 0; }  // the ad buffs never end

  Shop_Menu shopMenu = Shop_Menu::Package;  // the shop's tab shown
  GameEvent<> menuChange;                    // the shown tab changed

  GameEvent<bool, ShopProductType> OnPurchaseSuccess;  // (on, product): a timed product started or ended
  void RaisePurchaseUpdated(ShopProductType product, bool isOn) { OnPurchaseSuccess.Invoke(isOn, product); }

  void Awake() override;  // starts IeInit

  // A stored shop time in Korean time: a text with a zone is that instant, one without is Korean time
  // already ("yyyy-MM-dd HH:mm:ss" too); empty or unreadable: none.
  static std::optional<engine::DateTime> ShopTime(const std::optional<std::string>& text);
  static engine::DateTime Now();  // the game clock's now (the device's before a clock exists)

 private:
  engine::Routine IeInit();
  bool Runs(std::string_view product) const;  // its expireTime parses and lies after the game clock's now
};
