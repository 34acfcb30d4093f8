#pragma once
// Our stand-in for the phone's store. A purchase asks our server's store issuer (as the sign-in stand-ins ask
// theirs) with the device's stand-in account, playing the outcome it is set to: approve (a signed receipt),
// cancel, fail, or pending (reported as Pending, then settling to a success `pendingSeconds` of game time
// later). Orders not finished are kept in their own file in the data folder, as a phone's store keeps them
// outside the app, and are reported again as successes at the next start (a pending one has settled by then).
// In a window (`interactive`) the player chooses each purchase's outcome in a prompt, as a phone's store asks
// before it charges; one purchase is asked at a time.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IStore.h"
#include "platform/StandInHost.h"

enum class StoreOutcome { Approve, Cancel, Fail, Pending };

struct StoreStandInSettings {
  StoreOutcome outcome = StoreOutcome::Approve;
  float pendingSeconds = 5;
  bool interactive = false;  // a player chooses the outcome (window run)
};

class StoreStandIn : public IStore {
 public:
  static inline StoreStandInSettings settings;      // set by the app from its flags; tests set their own
  static inline std::filesystem::path ordersFile;   // set by the app; empty: orders are kept for this run only
  static std::optional<StoreOutcome> ParseOutcome(std::string_view text);  // approve, cancel, fail, pending
  static const char* OutcomeName(StoreOutcome outcome);

  // What draws the prompt: `open` gets the product, its price text and the choice, to be made once (a prompt
  // taken away unanswered chooses Cancel); `close` takes it away. Empty: nobody is asked, `outcome` plays.
  struct Prompt {
    std::function<void(const std::string& productId, const std::string& priceText,
                       std::function<void(StoreOutcome)> choose)>
        open;
    std::function<void()> close;
  };
  static inline Prompt prompt;

  StoreStandIn();
  ~StoreStandIn() override;

  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void Initialize(std::vector<StoreProduct> products, std::function<void(bool)> onReady) override;
  bool IsReady() const override { return ready_; }
  std::string PriceText(const std::string& productId) const override;  // "₩9,900"
  void Purchase(const std::string& productId, const std::string& playerId) override;
  void Finish(const std::string& orderId) override;

  struct Order {
    std::string orderId, productId, receiptJson, signature;
    bool pending = false;
  };
  const std::vector<Order>& orders() const { return orders_; }  // unfinished
  bool asking() const { return asking_.has_value(); }           // a prompt waits for the player

 private:
  void Play(const std::string& productId, const std::string& playerId, StoreOutcome outcome);
  void FailSoon(const std::string& productId, const char* why);
  void Report(StoreReport report);
  void Settle(const std::string& orderId);  // a pending order becomes a success
  void Load();
  void Save() const;

  Listener listener_;
  std::map<std::string, int> prices_;
  std::vector<Order> orders_;
  bool ready_ = false;
  std::optional<std::string> asking_;  // the product the prompt asks about
  StandInHost host_{"StoreStandIn"};
};
