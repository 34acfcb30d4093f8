#pragma once
// Purchases paid with money: the game's one listener of the store. It takes every report the store makes,
// also one that comes while no slot waits for it (a pending payment settling after the shop closed) and at
// the next start (a success never finished): the receipt is checked on our server, which counts the purchase
// (a shop product in "Shop", a costume in "Costume"); then the goods go out through the kept grants (a
// costume is owned by its entry), the product's follow-up runs, and only then is the order finished, so a
// purchase that stopped half-way comes again until it is delivered. A refused receipt is finished unpaid out:
// it can never count.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "economy/ShopPurchase.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"
#include "platform/IStore.h"
#include "platform/PlayFabModels.h"

class StorePurchase : public Singleton<StorePurchase> {
 public:
  using Outcome = ShopPurchase::Outcome;
  // Makes the store; empty: the stand-in. Tests put their own in.
  static inline std::function<std::unique_ptr<IStore>()> makeStore;

  int delivered = 0;  // store purchases delivered this run

  void Awake() override;  // starts IeInit: the store once the tables, the shop record and the login are ready
  void OnDestroy() override;

  IStore* store() const { return store_.get(); }
  std::string PriceText(const std::string& key) const;  // the store's price text; "error" when unknown

  // One purchase of `key` (a shop product or a costume) through the store; `onComplete` gets its outcome once:
  // Bought once delivered, Pending while the payment waits (it is delivered when it settles), Cancelled,
  // Refused by the server, or SaveFailed (not ready, failed, or the server out of reach: it comes again).
  engine::Routine IeBuy(std::string key, std::function<void(Outcome)> onComplete);

  void OnReport(const StoreReport& report);  // the store's listener

 private:
  engine::Routine IeInit();
  engine::Routine IeDeliver(StoreReport report);
  void Resolve(const std::string& key, Outcome outcome);

  std::unique_ptr<IStore> store_;
  std::map<std::string, std::function<void(Outcome)>> waiting_;  // by product key: the purchase waiting
};
