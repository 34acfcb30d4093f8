// The store stand-in's issuer of receipts and the receipt check that turns one into a counted purchase.

#include <memory>

#include "backend/ApiError.h"
#include "backend/identity/IdentityIssuer.h"
#include "backend/inventory/Catalog.h"
#include "backend/inventory/Inventory.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "backend/store/StoreIssuer.h"

namespace backend {
namespace {
using nlohmann::json;

std::string PlainText(const RequestBody& body, const char* field) {
  std::string v = body.RequiredString(field);
  if (!IsPlainId(v)) throw ApiError(ErrorCode::InvalidParams, std::string(field) + " must be 1 to 64 printable bytes");
  return v;
}
}  // namespace

void AddStoreRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  auto issuer = std::make_shared<StoreIssuer>(context.settings.storeKey);

  // The stand-in store's side of a purchase: the device's stand-in account asks, and the outcome it was told to
  // play decides; only an approved or a pending purchase gets a receipt (a pending one settles later on the
  // device, with that receipt).
  router.Post("/Store/Purchase", [c, issuer](const HttpRequest& r) {
    RequestBody body(r.body);
    CheckStandInSecret(body.RequiredString("AccountSecret"));
    const std::string product = PlainText(body, "ProductId");
    const std::string player = PlainText(body, "PlayerId");
    const std::string outcome = body.String("Outcome").value_or("approve");
    if (outcome == "cancel") return Ok({{"Outcome", "Cancelled"}});
    if (outcome == "fail") return Ok({{"Outcome", "Failed"}});
    if (outcome != "approve" && outcome != "pending")
      throw ApiError(ErrorCode::InvalidParams, "Outcome must be approve, cancel, fail or pending");
    auto issued = issuer->Issue(product, player, ToMillis(c->clock()));
    return Ok({{"Outcome", outcome == "approve" ? "Success" : "Pending"},
               {"OrderId", issued.orderId},
               {"ReceiptJson", issued.receiptJson},
               {"Signature", issued.signature}});
  });

  router.Post("/Client/ValidateStorePurchase", [c, issuer](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(r.header("X-Session-Ticket"));
    RequestBody body(r.body);
    const StoreReceipt receipt = issuer->Verify(body.RequiredString("ReceiptJson"), body.RequiredString("Signature"));
    if (receipt.playerId != session.playerId)
      throw ApiError(ErrorCode::ReceiptNotYours, "the store receipt is of another player's purchase");
    auto catalog = c->catalog.Get(c->storage);
    return Ok(RedeemStoreReceipt(c->storage, c->settings, *catalog, session.playerId, receipt.orderId,
                                 receipt.productId, ToMillis(c->clock())));
  });
}

}  // namespace backend
