/*
 * Makes signed purchase receipts and checks them again with the same HMAC key. Issue wraps an
 * inner JSON payload, base64url-encoded, in an outer JSON text and signs that exact text; Verify
 * goes the other way and checks the signature before parsing anything. No order is remembered
 * here, so the same receipt verifies every time.
 */
#include "backend/store/StoreIssuer.h"

#include <nlohmann/json.hpp>

#include "backend/ApiError.h"
#include "backend/identity/IdentityIssuer.h"
#include "engine/base/Crypto.h"

namespace backend {
namespace {
using nlohmann::json;

ApiError Invalid(const std::string& why) { return ApiError(ErrorCode::ReceiptInvalid, "the store receipt " + why); }

// The limit counts bytes, not characters: 64 ASCII letters pass, but 22 three-byte characters make
// 66 bytes and fail.
bool IsFilledText(const json& v) {
  return v.is_string() && !v.get_ref<const std::string&>().empty() && v.get_ref<const std::string&>().size() <= 64;
}
}  // namespace

// With a random key, receipts issued before a restart or by another process no longer verify.
StoreIssuer::StoreIssuer(std::string key) : key_(key.empty() ? engine::RandomHex(32) : std::move(key)) {}

std::string StoreIssuer::Sign(const std::string& receiptJson) const {
  // The prefix keeps a signature made with this key over other text from matching a receipt.
  return engine::HmacSha256Hex(key_, "store-receipt:" + receiptJson);
}

StoreIssuer::Issued StoreIssuer::Issue(const std::string& productId, const std::string& playerId, int64_t nowMs) const {
  Issued issued;
  issued.orderId = "SO." + engine::RandomHex(16);
  const std::string payload =
      json{{"orderId", issued.orderId}, {"productId", productId}, {"playerId", playerId}, {"purchaseTimeMs", nowMs}}.dump();
  issued.receiptJson =
      json{{"Store", kStoreName}, {"TransactionID", issued.orderId}, {"Payload", Base64Url(payload)}}.dump();
  issued.signature = Sign(issued.receiptJson);
  return issued;
}

StoreReceipt StoreIssuer::Verify(const std::string& receiptJson, const std::string& signature) const {
  if (receiptJson.empty() || receiptJson.size() > kMaxReceiptBytes || signature.size() > kMaxReceiptBytes)
    throw Invalid("must hold 1 to 4096 bytes");
  if (!engine::ConstantTimeEquals(signature, Sign(receiptJson))) throw Invalid("is not signed by the store");
  const json outer = json::parse(receiptJson, nullptr, false);
  // is_object must come first, since value() throws on other JSON types; the null default turns a
  // missing field into a refusal.
  if (!outer.is_object() || outer.value("Store", json()) != kStoreName || !outer.value("Payload", json()).is_string())
    throw Invalid("is not a receipt of this store");
  std::string bytes;
  if (!FromBase64Url(outer["Payload"].get<std::string>(), bytes)) throw Invalid("payload is not base64");
  const json p = json::parse(bytes, nullptr, false);
  if (!p.is_object() || !IsFilledText(p.value("orderId", json())) || !IsFilledText(p.value("productId", json())) ||
      !IsFilledText(p.value("playerId", json())) || !p.value("purchaseTimeMs", json()).is_number_integer())
    throw Invalid("payload is not a purchase");
  if (outer.value("TransactionID", json()) != p["orderId"]) throw Invalid("names two orders");
  return {p["orderId"], p["productId"], p["playerId"], p["purchaseTimeMs"]};
}

}  // namespace backend
