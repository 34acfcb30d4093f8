#pragma once
// One product card of the shop: its row's texts, how much of its limit is used (day and expiry limits count
// down on its cover), and the press that buys it once through the shop purchase. A card at its lasting
// limit (bought once, or every purchase of an account used) leaves the list.

#include <string>

#include "economy/ShopPurchase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ShopBuyType.h"
#include "foundation/ShopPayType.h"
#include "foundation/ShopProductType.h"
#include "server/PlayFabUtil.h"

class Slot_shop : public engine::Component {
 public:
  ShopProductType shopProductType = ShopProductType::gem_001;
  std::string productId;  // the row's product id the card was made for; one naming no product disables it
  engine::Ref<engine::Text> titleTmp, descTmp, infoTmp, saleTmp, buyBtnTmp, buyCountTmp, purchaseTmp;
  engine::Ref<engine::GameObject> isSaleGo;   // the sale badge
  engine::Ref<engine::GameObject> purchaseGo;  // the cover while it cannot be bought
  engine::Ref<engine::Button> buyBtn;

  // Taken from the row.
  ShopBuyType shopBuyType = ShopBuyType::none;
  ShopPayType shopPayType = ShopPayType::Gem;
  int price = 0;
  int limitCount = 0;

  ServerDataMap ServerPurchaseData;  // at most this product's entry, copied from the shop's record
  bool isProcessing = false;         // a purchase runs; presses do nothing
  bool isInitRunning = false;        // the set-up runs
  bool disabled = false;             // no row, or a row this card cannot sell: never pressable
  ShopPurchase::Outcome lastOutcome = ShopPurchase::Outcome::Cancelled;  // of the latest press

  static constexpr const char* kRemainTime = "IeRemainTime";
  static constexpr double kPurchaseSettleSeconds = 1;  // after the save, and again before the refresh

  void Awake() override;      // cover hidden, the press bound
  void OnEnable() override;   // texts, the countdown
  void OnDisable() override;  // the countdown stops
  void Start() override;      // Init

  void Init();     // stops the card's routines and runs the set-up again
  void TextData();  // the row's texts (name, description, price, sale)
  void Press();    // the buy button
  // The remaining time of the cover, once; false when it lapsed (the set-up is started again).
  bool Tick();

  static void Build(engine::GameObject& go);  // a card's objects, laid out for the shop's grid
  static constexpr float kWidth = 420, kHeight = 340;

 private:
  engine::Routine IeInit();
  engine::Routine IePurchase();
  engine::Routine IeRemainTime();
  engine::Routine IeDayReset(ServerDataEntry entry);
  void DeactivateSlotDueToLimit();
  void Disable(const std::string& why);
  const ServerDataEntry* Entry() const;
  bool korean_ = true;
};
