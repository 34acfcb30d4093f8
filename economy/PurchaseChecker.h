#pragma once
// What the player owns, as every promotion asks it: a costume or sword by its record's bought flag, a shop
// product by its entry in the shop's record. Without the managers (or before they loaded) nothing is owned.

#include "foundation/Dev.h"
#include "foundation/ShopProductType.h"

class PurchaseChecker {
 public:
  static bool PurchaseCheck(Dev::CharacterCostume costume);
  static bool PurchaseCheck(Dev::SwordCostume costume);
  static bool PurchaseCheck(ShopProductType product);
  static bool PurchaseCheckAllPass();  // the four pass tracks
  // Every promotion owned: the costume cha_costume_1005, package_cat_ur_001, the blessing and all passes.
  static bool BannerAllClearCheck();
};
