#pragma once
// The store stand-in's provider. A purchase the device's stand-in store approves comes back as a receipt: a
// JSON text {"Store", "TransactionID", "Payload"} whose payload (URL-safe base64 of JSON) names the order,
// the product and the game account it was bought for, and a signature over the whole text made with the
// server's store key. Only a server holding that key honours it; the player and the product come only from
// the signed payload, never from a client's field.

#include <cstdint>
#include <string>

namespace backend {

struct StoreReceipt {
  std::string orderId;
  std::string productId;
  std::string playerId;  // the game account the purchase was made for
  int64_t purchaseMs = 0;
};

class StoreIssuer {
 public:
  static constexpr const char* kStoreName = "IdleCatsStandIn";
  static constexpr size_t kMaxReceiptBytes = 4096;

  explicit StoreIssuer(std::string key);  // an empty key draws a random one for this process

  struct Issued {
    std::string orderId;
    std::string receiptJson;
    std::string signature;
  };
  Issued Issue(const std::string& productId, const std::string& playerId, int64_t nowMs) const;
  // Signs any text as a receipt (the issue's own signing; tests sign malformed receipts with it).
  std::string Sign(const std::string& receiptJson) const;
  // The receipt's purchase; throws ApiError ReceiptInvalid for a text over 4 KB, a signature that is not
  // this key's, or a payload that is not base64 of a JSON object with its fields.
  StoreReceipt Verify(const std::string& receiptJson, const std::string& signature) const;

 private:
  std::string key_;
};

}  // namespace backend
