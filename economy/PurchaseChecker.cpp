/*
 * Answers whether something is owned by reading the live records of CostumeManager and
 * ShopManager. It keeps no copy, so an answer can change as soon as those records do.
 */
#include "economy/PurchaseChecker.h"

#include "economy/ShopManager.h"
#include "growth/CostumeManager.h"

namespace {
template <class Records>
bool Bought(const Records& records, size_t index) {
  // The bounds check covers records that are still empty, and a negative enum value too, which
  // turns into a huge index.
  return index < records.size() && records[index].IsPurchase();
}
}  // namespace

bool PurchaseChecker::PurchaseCheck(Dev::CharacterCostume costume) {
  const CostumeManager* costumes = CostumeManager::Instance();
  return costumes && Bought(costumes->CostumeDatas(), static_cast<size_t>(costume));
}

bool PurchaseChecker::PurchaseCheck(Dev::SwordCostume costume) {
  const CostumeManager* costumes = CostumeManager::Instance();
  return costumes && Bought(costumes->SwordDatas(), static_cast<size_t>(costume));
}

bool PurchaseChecker::PurchaseCheck(ShopProductType product) {
  const ShopManager* shop = ShopManager::Instance();
  // Only the presence of the product's name counts; the value stored under it is not looked at.
  return shop && shop->ShopServerData.count(std::string(EnumToString(product))) > 0;
}

bool PurchaseChecker::PurchaseCheckAllPass() {
  // Stops at the first pass that is not owned.
  for (ShopProductType pass : {ShopProductType::lv_up_pass_01, ShopProductType::mob_pass_01,
                               ShopProductType::slot_machine_coin_pass_01, ShopProductType::stage_pass_01})
    if (!PurchaseCheck(pass)) return false;
  return true;
}

bool PurchaseChecker::BannerAllClearCheck() {
  return PurchaseCheck(Dev::CharacterCostume::cha_costume_1005) && PurchaseCheck(ShopProductType::package_cat_ur_001) &&
         PurchaseCheck(ShopProductType::package_bless_ad_001) && PurchaseCheckAllPass();
}
