#pragma once
// One purchase of a shop product paid on the device (gems, or a rewarded ad watched first): pay, record it on
// the server within the product's limit, then grant its goods into the mail box and run its follow-up.
//
// The goods are granted only after the server has counted the purchase, through the kept grants (so a grant
// out of reach is sent again at the next start); a refused or failed record returns the gems. Store products
// (real money) are bought through the store and come back as receipts, not here. Each purchase bought either
// way tells the operators (a "Purchase" notice: display name, "/", the product id and " 구매").

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/ShopProductType.h"
#include "foundation/tables/ShopTables.h"

class ShopPurchase {
 public:
  enum class Outcome { Bought, NoRow, NotSoldHere, TooFewGems, NoAd, Refused, SaveFailed, Cancelled, Pending };

  // The follow-ups other features own; empty until they fill them.
  static inline std::function<void(int track)> purchaseInit;  // a pass track bought (0 to 3)
  static inline std::function<void()> onPassPurchasedSimple;   // the scout pass bought
  // A product paid with money goes through the store; the store's owner fills this. Empty: not sold here.
  static inline std::function<engine::Routine(ShopProductType, std::function<void(Outcome)>)> storePurchase;
  // The store's price text of a product paid with money, in the player's currency; empty: unknown.
  static inline std::function<std::string(ShopProductType)> storePriceText;

  static inline int bought = 0;  // purchases completed this run, gems, ads or the store (the run report's)

  static const Entity_ShopPackage::Param* Row(ShopProductType product);  // the first row of its id, any sheet

  // The whole purchase; the completion gets its outcome once.
  static engine::Routine IePurchase(ShopProductType product, std::function<void(Outcome)> onComplete);
  static void FollowUp(ShopProductType product);  // what a bought product starts beside its goods
  // The goods of a counted purchase into the mail box through the kept grants (`grantId` makes a resend grant
  // once), then the product's follow-up.
  static void Deliver(ShopProductType product, std::string grantId);
};
