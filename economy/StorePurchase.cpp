/*
 * Carries a money purchase from the shop's request to the delivered goods. IeInit waits for
 * tables, login and shop record, then creates the store and installs the hooks through which the
 * shop reaches IeBuy and PriceText. IeBuy parks a waiter in waiting_ under the product key, and
 * the store's answer arrives separately through OnReport. A success goes through IeDeliver, which
 * has the server check the receipt before anything is handed out; the other outcomes go straight
 * to Resolve. Resolve wakes the waiter if there is one, so delivery does not depend on a purchase
 * still waiting.
 */
#include "economy/StorePurchase.h"

#include <optional>

#include "economy/ShopManager.h"
#include "economy/StandInSheet.h"
#include "engine/base/Log.h"
#include "foundation/DebugUtil.h"
#include "foundation/ShopPayType.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/GrowthTables.h"
#include "foundation/tables/ShopTables.h"
#include "foundation/tables/TableManager.h"
#include "growth/CostumeManager.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/StoreStandIn.h"
#include "server/PlayFabLogin.h"
#include "server/PlayFabUtil.h"

namespace {
using PlayFab::PlayFabErrorCode;

// The refusals a receipt keeps whenever it is sent: finished, never counted.
bool IsFinalRefusal(PlayFabErrorCode code) {
  // Any other error counts as temporary: IeDeliver then leaves the order unfinished so that the
  // store can report it again.
  return code == PlayFabErrorCode::ReceiptInvalid || code == PlayFabErrorCode::ReceiptNotYours ||
         code == PlayFabErrorCode::ProductNotSold || code == PlayFabErrorCode::PurchaseLimitExceeded;
}

// What the store sells: the package rows paid with money and the costumes sold for money, at their prices.
std::vector<StoreProduct> Products() {
  std::vector<StoreProduct> products;
  const TableManager* tables = TableManager::Instance();
  // Without tables the store is started with an empty product list.
  if (!tables) return products;
  if (tables->entityShop)
    for (const auto& sheet : tables->entityShop->sheets)
      for (const auto& row : sheet.list)
        if (static_cast<ShopPayType>(row.payType) == ShopPayType::Price) products.push_back({row.productId, row.priceWon});
  if (tables->entityCostumes)
    for (const auto& sheet : tables->entityCostumes->sheets)
      for (size_t i = 1; i < sheet.list.size(); ++i)  // the first of each kind is owned from the start
        if (const auto& row = sheet.list[i]; static_cast<ShopPayType>(row.payType) == ShopPayType::Price)
          products.push_back({row.productID, row.priceValue});
  return products;
}

// The stand-in's prompt in a window: the player plays the store's answer.
engine::Ref<StandInSheet> promptSheet;

void OpenPrompt(const std::string& productId, const std::string& priceText, std::function<void(StoreOutcome)> choose) {
  // Each call wraps one fixed outcome with its own copy of choose, so the buttons stay usable
  // after OpenPrompt returns. The last pick is the sheet's onGone: a sheet destroyed along with
  // its scene answers Cancel.
  auto pick = [choose](StoreOutcome outcome) { return [choose, outcome] { choose(outcome); }; };
  StandInSheet::Open(promptSheet, "StorePrompt", "결제 확인 (테스트 상점)", "Confirm payment (test store)",
                     productId + "  " + priceText,
                     {{"Btn_Approve", "승인", "Approve", engine::Color{0.2f, 0.6f, 0.3f, 1}, pick(StoreOutcome::Approve)},
                      {"Btn_Cancel", "취소", "Cancel", engine::Color{0.7f, 0.2f, 0.2f, 1}, pick(StoreOutcome::Cancel)},
                      {"Btn_Fail", "실패", "Fail", engine::Color{0.55f, 0.45f, 0.2f, 1}, pick(StoreOutcome::Fail)},
                      {"Btn_Pending", "대기", "Pending", engine::Color{0.25f, 0.4f, 0.7f, 1}, pick(StoreOutcome::Pending)}},
                     pick(StoreOutcome::Cancel));
}

// Goes through Close, which drops onGone, so closing the prompt sends no extra Cancel.
void ClosePrompt() { StandInSheet::Close(promptSheet); }
}  // namespace

void StorePurchase::Awake() {
  StoreStandIn::prompt = {&OpenPrompt, &ClosePrompt};
  StartCoroutine(IeInit(), "IeInit");
}

void StorePurchase::OnDestroy() {
  // The hooks go first so that no new purchase enters while the store is torn down.
  ShopPurchase::storePurchase = nullptr;
  ShopPurchase::storePriceText = nullptr;
  store_.reset();
  StoreStandIn::prompt = {};
  // The map is moved out before the loop, so waiting_ is already empty while the waiters run. Each
  // pending IeBuy gets SaveFailed instead of polling forever.
  for (auto& [key, waiter] : std::exchange(waiting_, {})) waiter(Outcome::SaveFailed);
}

engine::Routine StorePurchase::IeInit() {
  co_await WaitReady<TableManager>();
  // Receipts are checked for the logged-in player, and a delivery replaces the loaded shop record.
  co_await engine::WaitUntil([] {
    const ShopManager* shop = ShopManager::Instance();
    return PlayFab::PlayFabClientAPI::IsClientLoggedIn() && shop && shop->isInit;
  });
  store_ = makeStore ? makeStore() : std::make_unique<StoreStandIn>();
  // The callbacks below hold this reference and test it on every call, since the hooks and the
  // listener may be called when the component is gone.
  engine::Ref<StorePurchase> self(this);
  store_->SetListener([self](const StoreReport& report) {
    if (StorePurchase* me = self.get()) me->OnReport(report);
  });
  ShopPurchase::storePurchase = [self](ShopProductType product, std::function<void(Outcome)> done) -> engine::Routine {
    if (StorePurchase* me = self.get()) return me->IeBuy(EnumToString(product), std::move(done));
    // Answers SaveFailed when the component is gone. The callback is passed as a parameter because
    // parameters are kept in the coroutine's frame, while a capture would die with the temporary
    // lambda.
    return [](std::function<void(Outcome)> d) -> engine::Routine {
      if (d) d(Outcome::SaveFailed);
      co_return;
    }(std::move(done));
  };
  ShopPurchase::storePriceText = [self](ShopProductType product) {
    const StorePurchase* me = self.get();
    return me ? me->PriceText(EnumToString(product)) : std::string();
  };
  // Comes last: the listener is already set if the store reports an unfinished order while
  // starting.
  store_->Initialize(Products(), [](bool ready) {
    if (!ready) engine::Log::Warning("[Store] the store did not start");
  });
}

std::string StorePurchase::PriceText(const std::string& key) const {
  // A missing store, one that is not ready and an empty price text all end as "error".
  const std::string text = store_ && store_->IsReady() ? store_->PriceText(key) : std::string();
  return text.empty() ? "error" : text;
}

engine::Routine StorePurchase::IeBuy(std::string key, std::function<void(Outcome)> onComplete) {
  // Capturing by reference works because onComplete is a by-value parameter and lives in the
  // coroutine's frame until the end.
  auto done = [&onComplete](Outcome outcome) {
    if (onComplete) onComplete(outcome);
  };
  if (!store_ || !store_->IsReady()) {
    engine::Log::Warning("[Store] " + key + " not bought: the store is not ready");
    done(Outcome::SaveFailed);
    co_return;
  }
  // One waiter per key: a second purchase would overwrite the first one's entry and leave it
  // waiting without an answer.
  if (waiting_.count(key)) {
    engine::Log::Warning("[Store] " + key + " is being bought already");
    done(Outcome::SaveFailed);
    co_return;
  }
  // Shared by the waiter and this coroutine, so either may end first. After the wait only locals
  // are used, not the component's members.
  auto result = std::make_shared<std::optional<Outcome>>();
  // Registered before Purchase, because the store may report during that very call and Resolve
  // would then find nobody.
  waiting_[key] = [result](Outcome outcome) { *result = outcome; };
  DebugUtil::AlertMessage(DebugUtil::AlertType::ProcessingPayment);
  const PlayFabLogin* login = PlayFabLogin::Instance();
  store_->Purchase(key, login ? login->playfabId : std::string());
  const std::optional<Outcome>* polled = result.get();
  co_await engine::WaitUntil([polled] { return polled->has_value(); });
  done(**result);
}

void StorePurchase::OnReport(const StoreReport& report) {
  switch (report.kind) {
    // No Resolve here: the buyer keeps waiting until IeDeliver has the server's answer.
    case StoreReport::Kind::Success: StartCoroutine(IeDeliver(report), "IeDeliver"); return;
    case StoreReport::Kind::Pending:
      engine::Log::Info("[Store] " + report.productId + " waits for its payment");
      // This ends the wait and removes the entry. When the payment settles later, the Success
      // report still delivers, and its Resolve finds no waiter.
      Resolve(report.productId, Outcome::Pending);
      return;
    case StoreReport::Kind::Cancelled:
      DebugUtil::AlertMessage(DebugUtil::AlertType::PaymentCancelled);
      Resolve(report.productId, Outcome::Cancelled);
      return;
    case StoreReport::Kind::Failed:
      engine::Log::Warning("[Store] the payment of " + report.productId + " failed");
      Resolve(report.productId, Outcome::SaveFailed);
      return;
  }
}

engine::Routine StorePurchase::IeDeliver(StoreReport report) {
  struct Answer {
    bool done = false;
    std::optional<PlayFab::ValidateStorePurchaseResult> result;
    PlayFab::PlayFabError error;
  };
  // Owned jointly by both callbacks and the coroutine, so a late answer still has somewhere to
  // write. done is set after the data because it is what the wait polls.
  auto answer = std::make_shared<Answer>();
  PlayFab::PlayFabClientAPI::ValidateStorePurchase(
      {report.receiptJson, report.signature},
      [answer](const PlayFab::ValidateStorePurchaseResult& r) {
        answer->result = r;
        answer->done = true;
      },
      [answer](const PlayFab::PlayFabError& e) {
        answer->error = e;
        answer->done = true;
      });
  const Answer* polled = answer.get();
  co_await engine::WaitUntil([polled] { return polled->done; });
  if (!answer->result) {
    const bool final = IsFinalRefusal(answer->error.Error);
    engine::Log::Warning("[Store] the receipt of " + report.productId + " is " +
                         (final ? "refused: " : "not checked yet, it comes again: ") +
                         answer->error.GenerateErrorReport());
    // Only a final refusal finishes the order. After a temporary error, such as an unreachable
    // server, finishing it would lose a paid purchase.
    if (final && store_) store_->Finish(report.orderId);
    Resolve(report.productId, final ? Outcome::Refused : Outcome::SaveFailed);
    co_return;
  }
  const PlayFab::ValidateStorePurchaseResult& counted = *answer->result;
  ServerDataMap written = PlayFabUtil::ParseServerData(counted.Data.dump()).value_or(ServerDataMap{});
  // The root key tells which record the server wrote, and the returned data replaces the local
  // copy of that record.
  if (counted.RootKey == "Costume") {
    if (CostumeManager* costumes = CostumeManager::Instance()) costumes->SetServerData(std::move(written));
  } else {
    if (ShopManager* shop = ShopManager::Instance()) shop->ShopServerData = std::move(written);
    // Comes after the record is replaced, so the purchase is already counted locally when the
    // goods go out. The grant id derives from the order: order 42 gives "store-42" each time it is
    // reported.
    if (auto product = EnumParse<ShopProductType>(counted.ProductId))
      ShopPurchase::Deliver(*product, "store-" + report.orderId);
    else
      engine::Log::Warning("[Store] " + counted.ProductId + " is no shop product of this game");
  }
  // The goods are kept to be granted (or owned), so the store need not report the order again.
  if (store_) store_->Finish(report.orderId);
  ++delivered;
  Resolve(report.productId, Outcome::Bought);
}

void StorePurchase::Resolve(const std::string& key, Outcome outcome) {
  auto it = waiting_.find(key);
  // Normal for a payment that settles late or an order repeated at the next start.
  if (it == waiting_.end()) return;
  // Taken out and erased before the call, so the key is free for a new purchase once the waiter
  // runs.
  auto waiter = std::move(it->second);
  waiting_.erase(it);
  waiter(outcome);
}
