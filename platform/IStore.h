#pragma once
// The in-app store the game sells products for money through, in the shape a phone's store has: initialise
// with the products and their prices, a localised price text, a purchase whose result comes as a report, and
// a finish once the goods are delivered. Every report goes to the one listener, also those that come later
// (a pending payment settling) and at the next start (a success never finished).

#include <functional>
#include <string>
#include <vector>

struct StoreProduct {
  std::string id;
  int priceWon = 0;
};

struct StoreReport {
  enum class Kind { Success, Cancelled, Failed, Pending };
  Kind kind = Kind::Failed;
  std::string productId;
  std::string orderId;      // Success and Pending
  std::string receiptJson;  // Success: what the server checks
  std::string signature;
};

class IStore {
 public:
  using Listener = std::function<void(const StoreReport&)>;
  virtual ~IStore() = default;

  virtual void SetListener(Listener listener) = 0;  // the one listener; set before Initialize
  // Ready once the products are known; then every unfinished success is reported again.
  virtual void Initialize(std::vector<StoreProduct> products, std::function<void(bool ready)> onReady) = 0;
  virtual bool IsReady() const = 0;
  virtual std::string PriceText(const std::string& productId) const = 0;  // empty: an unknown product
  // Buys for the game account `playerId`; the result comes as a report.
  virtual void Purchase(const std::string& productId, const std::string& playerId) = 0;
  virtual void Finish(const std::string& orderId) = 0;  // delivered: never reported again
};
