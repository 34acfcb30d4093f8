/*
 * Takes a purchase through payment, server record, grant and follow-up, in that order, and reports
 * the outcome of the step that ends it. The table row decides the route in IePurchase: a money
 * product is handed whole to storePurchase when that is filled, while gems or an ad are settled
 * here. Gems leave the wallet before the save and return if it does not succeed, so the save's
 * result decides whether Deliver runs. Deliver sends the goods under an id built from the saved
 * entry, and FollowUp then wakes the feature the product belongs to.
 */
#include "economy/ShopPurchase.h"

#include <memory>

#include "economy/AdManager.h"
#include "economy/AdmobManager.h"
#include "economy/ShopManager.h"
#include "engine/base/Log.h"
#include "foundation/DebugUtil.h"
#include "foundation/KeyUtil.h"
#include "foundation/ShopPayType.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthSlotUtil.h"
#include "rewards/KeptGrants.h"
#include "rewards/PlayFabInventory.h"
#include "server/MessageSender.h"
#include "server/PlayFabLogin.h"
#include "server/PlayFabUtil.h"
#include "server/StartupManager.h"
#include "ui/AlarmPopup.h"

namespace {
// One grant id a purchase: the product, the server's time of that purchase (digits only) and the count it
// wrote, which tell two purchases of the same moment apart.
std::string GrantIdOf(const std::string& product, const ServerDataEntry& entry) {
  // For "double_booster_01" with a lastTime of "10:20:30" and a count of 2 the id is
  // "shop-double_booster_01-102030-2".
  std::string digits;
  for (char c : entry.lastTime.value_or(""))
    if (c >= '0' && c <= '9') digits += c;
  return "shop-" + product + "-" + digits + "-" + std::to_string(entry.value);
}

// A purchase that went through: counted for the run report, and the operators hear of it (not of the
// development editors' test purchases).
void Bought(const std::string& product) {
  ++ShopPurchase::bought;
  if (StartupManager::platform.ends_with("Editor")) return;
  const PlayFabLogin* login = PlayFabLogin::Instance();
  MessageSender::SendMsg((login ? login->displayId : std::string()) + "/" + product + " 구매", WebHookType::Purchase);
}
}  // namespace

const Entity_ShopPackage::Param* ShopPurchase::Row(ShopProductType product) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityShop) return nullptr;
  const std::string key = EnumToString(product);
  for (const auto& sheet : tables->entityShop->sheets)
    for (const auto& row : sheet.list)
      if (row.productId == key) return &row;
  return nullptr;
}

engine::Routine ShopPurchase::IePurchase(ShopProductType product, std::function<void(Outcome)> onComplete) {
  const std::string key = EnumToString(product);
  // Refers to onComplete instead of copying it, so it works only while onComplete still holds the
  // callback. The store branch below moves the callback away and therefore counts and reports in
  // its own lambda.
  auto done = [&onComplete, &key](Outcome outcome) {
    if (outcome == Outcome::Bought) Bought(key);
    if (onComplete) onComplete(outcome);
  };
  const Entity_ShopPackage::Param* row = Row(product);
  if (!row) {
    engine::Log::Warning("[Shop] no package row for " + key);
    done(Outcome::NoRow);
    co_return;
  }
  const auto pay = static_cast<ShopPayType>(row->payType);
  const int price = row->priceWon;
  if (pay == ShopPayType::Price && storePurchase) {
    engine::Routine store = storePurchase(product, [key, onComplete = std::move(onComplete)](Outcome outcome) {
      if (outcome == Outcome::Bought) Bought(key);
      if (onComplete) onComplete(outcome);
    });
    co_await std::move(store);
    co_return;
  }
  // A Price product also lands here while storePurchase is empty.
  if (pay != ShopPayType::Gem && pay != ShopPayType::Ads) {
    engine::Log::Warning("[Shop] " + key + " is not paid on the device");
    done(Outcome::NotSoldHere);
    co_return;
  }
  GoodsData* gems = GrowthSlotUtil::Goods(Dev::RewardType::Gem);
  if (pay == ShopPayType::Gem) {
    // A balance equal to the price is enough; a missing wallet counts as too few gems.
    if (!gems || gems->Value() < BigDouble(price)) {
      DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
      done(Outcome::TooFewGems);
      co_return;
    }
    gems->SetValue(gems->Value() - BigDouble(price));
  } else {
    auto earned = std::make_shared<bool>(false);
    engine::Routine view = AdUtil::ViewRewardedAd([earned](bool e) { *earned = e; });
    co_await std::move(view);
    if (!*earned) {
      done(Outcome::NoAd);
      co_return;
    }
  }
  // Starts as a failure, so a save that ends without calling back counts as unrecorded and the
  // gems are returned.
  auto result = std::make_shared<ServerSaveResult>(ServerSaveResult::ServerSaveFail);
  {
    PlayFabUtil util;
    engine::Routine save = util.IeSaveShopServerData(KeyUtil::ShopKEY, key, PlayFabUtil::DataUpdateMode::Add, 1, row,
                                                     [result](ServerSaveResult r) { *result = r; });
    co_await std::move(save);
  }
  // The wallet is looked up again after the wait and the price added to its present value, so gems
  // earned meanwhile are kept: 500 less 300 leaves 200, 50 more arrive, and the refund makes 550.
  // An ad purchase has nothing to return.
  if (*result != ServerSaveResult::Success) {
    // Not recorded, so not bought: what was paid goes back.
    if (pay == ShopPayType::Gem)
      if (GoodsData* wallet = GrowthSlotUtil::Goods(Dev::RewardType::Gem)) wallet->SetValue(wallet->Value() + BigDouble(price));
    done(*result == ServerSaveResult::PurchaseLimitExceeded ? Outcome::Refused : Outcome::SaveFailed);
    co_return;
  }
  // Read only after the save, when the map holds the new time and count that GrantIdOf needs; an
  // earlier read would give the id of the previous purchase.
  ServerDataEntry written;
  if (const ShopManager* shop = ShopManager::Instance())
    if (auto it = shop->ShopServerData.find(key); it != shop->ShopServerData.end()) written = it->second;
  Deliver(product, GrantIdOf(key, written));
  done(Outcome::Bought);
}

void ShopPurchase::Deliver(ShopProductType product, std::string grantId) {
  // Only the notice and the inventory refresh depend on Granted; FollowUp below runs whatever the
  // answer is.
  KeptGrants::Send({std::move(grantId), {EnumToString(product)}, {}}, [](PlayFabUtil::GrantAnswer answer) {
    if (answer != PlayFabUtil::GrantAnswer::Granted) return;
    AlarmPopup::Show("상점 아이템이 지급되었습니다. 우편을 확인하세요.", AlarmPopupType::Temporary, 2.0f);
    if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
  });
  FollowUp(product);
}

void ShopPurchase::FollowUp(ShopProductType product) {
  switch (product) {
    case ShopProductType::stage_pass_01:
    case ShopProductType::lv_up_pass_01:
    case ShopProductType::slot_machine_coin_pass_01:
    case ShopProductType::mob_pass_01:
      // The track is the distance from stage_pass_01, so the four passes must stay adjacent in the
      // enum, with stage_pass_01 first.
      if (purchaseInit)
        purchaseInit(static_cast<int>(product) - static_cast<int>(ShopProductType::stage_pass_01));
      break;
    case ShopProductType::package_bless_ad_001:
      if (AdManager* ads = AdManager::Instance()) ads->GetBlessAd();
      break;
    case ShopProductType::package_day_gold_200_001:
    case ShopProductType::double_booster_01:
    case ShopProductType::package_day_gold_100_101:
      if (ShopManager* shop = ShopManager::Instance()) shop->RaisePurchaseUpdated(product, true);
      break;
    case ShopProductType::scout_time_pass_01:
      if (onPassPurchasedSimple) onPassPurchasedSimple();
      break;
    default: break;
  }
}
