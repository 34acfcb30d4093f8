/*
 * Plays a phone store against the server's issuer and keeps the orders the game has not finished.
 * Purchase either asks through the prompt or goes straight to Play, which posts the request,
 * stores the resulting order and reports it to the listener. A pending order becomes a success in
 * Settle, or in Initialize after a restart, and Finish removes an order once it is settled. Each
 * change to orders_ after loading is followed by Save, so the file matches the list. Waits and
 * answers run through host_, which drops them when the store is gone.
 */
#include "platform/StoreStandIn.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "platform/SignInStandIn.h"

namespace {
using nlohmann::json;

// These words are read from text and also sent to the server by Play, so changing one changes the
// request as well.
constexpr OutcomeWord<StoreOutcome> kOutcomes[] = {{StoreOutcome::Approve, "approve"},
                                                   {StoreOutcome::Cancel, "cancel"},
                                                   {StoreOutcome::Fail, "fail"},
                                                   {StoreOutcome::Pending, "pending"}};

std::string Thousands(int value) {
  std::string digits = std::to_string(value);
  // Works from the right so that the positions still to come stay valid: 1234567 takes a comma at
  // 4, then at 1, giving 1,234,567. Stopping at 0 keeps 900 free of a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}
}  // namespace

std::optional<StoreOutcome> StoreStandIn::ParseOutcome(std::string_view text) { return OutcomeFromWord(kOutcomes, text); }

const char* StoreStandIn::OutcomeName(StoreOutcome outcome) { return WordOfOutcome(kOutcomes, outcome); }

StoreStandIn::StoreStandIn() = default;

StoreStandIn::~StoreStandIn() {
  if (asking_.has_value() && prompt.close) prompt.close();
}

void StoreStandIn::Initialize(std::vector<StoreProduct> products, std::function<void(bool)> onReady) {
  for (const auto& p : products) prices_[p.id] = p.priceWon;
  // Read at once, before the first frame passes, so the callback below finds the kept orders in
  // place.
  Load();
  // Ready on the next frame, as a store's callback would be; then what was left unfinished comes again.
  host_.After(0, [this, done = std::move(onReady)] {
    // Set before done, so a purchase started from onReady is not refused as too early.
    ready_ = true;
    if (done) done(true);
    bool settled = false;
    // exchange clears the flag and yields its old value; |= does not short-circuit, so each order
    // is visited and settled tells whether a save is due.
    for (Order& order : orders_) settled |= std::exchange(order.pending, false);  // settled while closed
    if (settled) Save();
    // A copy, because a listener may call Finish during Report and erase from orders_.
    const std::vector<Order> kept = orders_;
    for (const Order& order : kept)
      Report({StoreReport::Kind::Success, order.productId, order.orderId, order.receiptJson, order.signature});
  });
}

std::string StoreStandIn::PriceText(const std::string& productId) const {
  auto it = prices_.find(productId);
  return it == prices_.end() ? std::string() : "₩" + Thousands(it->second);
}

void StoreStandIn::FailSoon(const std::string& productId, const char* why) {
  engine::Log::Warning(std::string("[Store] ") + productId + " not bought: " + why);
  // Reported on the next frame, as every store result.
  host_.After(0, [this, productId] { Report({StoreReport::Kind::Failed, productId, {}, {}, {}}); });
}

void StoreStandIn::Purchase(const std::string& productId, const std::string& playerId) {
  if (!ready_) return FailSoon(productId, "the store is not ready");
  if (!prices_.count(productId)) return FailSoon(productId, "the store does not sell it");
  // With nobody to ask, the configured outcome plays without touching asking_.
  if (!settings.interactive || !prompt.open) return Play(productId, playerId, settings.outcome);
  if (asking_) return FailSoon(productId, "another purchase is being asked");
  asking_ = productId;
  prompt.open(productId, PriceText(productId), host_.Guard([this, productId, playerId](StoreOutcome outcome) {
    if (asking_ != productId) return;  // answered already
    // Cleared before close, since a prompt taken away chooses Cancel: that second answer then
    // finds asking_ empty and returns instead of playing another purchase.
    asking_.reset();
    if (prompt.close) prompt.close();
    Play(productId, playerId, outcome);
  }));
}

void StoreStandIn::Play(const std::string& productId, const std::string& playerId, StoreOutcome outcome) {
  // A purchase creates the account when the device has none, so buying does not depend on an
  // earlier sign-in.
  const std::string secret = PlayFab::SignInStandIn::AccountSecret(true);
  if (secret.empty()) return FailSoon(productId, "no stand-in store account");
  json body = {{"AccountSecret", secret}, {"ProductId", productId}, {"PlayerId", playerId}, {"Outcome", OutcomeName(outcome)}};
  PlayFab::SignInStandIn::Post("/Store/Purchase", std::move(body), host_.Guard([this, productId](const json& data) {
    // A failed request arrives as null and becomes an empty answer, which is reported as Failed
    // below.
    const std::string answer = data.is_object() ? data.value("Outcome", "") : "";
    if (answer == "Cancelled") return Report({StoreReport::Kind::Cancelled, productId, {}, {}, {}});
    if (answer != "Success" && answer != "Pending") return Report({StoreReport::Kind::Failed, productId, {}, {}, {}});
    Order order{data.value("OrderId", ""), productId, data.value("ReceiptJson", ""), data.value("Signature", ""),
                answer == "Pending"};
    // Kept and saved before the report, so a listener that calls Finish at once finds the order to
    // remove.
    orders_.push_back(order);
    Save();
    if (!order.pending)
      return Report({StoreReport::Kind::Success, productId, order.orderId, order.receiptJson, order.signature});
    Report({StoreReport::Kind::Pending, productId, order.orderId, {}, {}});
    // Carries the id and not a reference, as orders_ may have grown or shrunk by the time the wait
    // ends.
    host_.After(settings.pendingSeconds, [this, id = order.orderId] { Settle(id); });
  }));
}

void StoreStandIn::Settle(const std::string& orderId) {
  for (Order& order : orders_)
    if (order.orderId == orderId && order.pending) {
      order.pending = false;
      Save();
      // Report may lead to Finish, which erases this element, so the report is built from a copy
      // and the loop is left right after it.
      const Order settled = order;
      Report({StoreReport::Kind::Success, settled.productId, settled.orderId, settled.receiptJson, settled.signature});
      return;
    }
}

void StoreStandIn::Finish(const std::string& orderId) {
  const auto before = orders_.size();
  // A pending order stays even when its id is given; it can be finished only after it settles.
  std::erase_if(orders_, [&](const Order& o) { return o.orderId == orderId && !o.pending; });
  if (orders_.size() != before) Save();
}

void StoreStandIn::Report(StoreReport report) {
  if (listener_) listener_(report);
  else engine::Log::Warning("[Store] a report of " + report.productId + " has no listener; it comes again at the next start");
}

void StoreStandIn::Load() {
  orders_.clear();
  if (ordersFile.empty()) return;
  std::ifstream in(ordersFile);
  if (!in) return;
  // Text that does not parse gives a discarded value, which is no array, so the store starts with
  // no orders.
  const json list = json::parse(in, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Warning("[Store] the kept orders in " + ordersFile.string() + " do not read");
    return;
  }
  for (const json& o : list)
    if (o.is_object() && o.value("orderId", json()).is_string() && o.value("productId", json()).is_string())
      orders_.push_back({o.value("orderId", ""), o.value("productId", ""), o.value("receiptJson", ""),
                         o.value("signature", ""), o.value("pending", false)});
}

void StoreStandIn::Save() const {
  if (ordersFile.empty()) return;
  json list = json::array();
  for (const Order& o : orders_)
    list.push_back({{"orderId", o.orderId}, {"productId", o.productId}, {"receiptJson", o.receiptJson},
                    {"signature", o.signature}, {"pending", o.pending}});
  std::error_code ec;
  std::filesystem::create_directories(ordersFile.parent_path(), ec);
  // Written beside and renamed, so a crash mid-write never loses the orders kept before.
  const std::filesystem::path next = ordersFile.string() + ".new";
  {
    std::ofstream out(next, std::ios::trunc);
    out << list.dump();
    if (!out) {
      engine::Log::Warning("[Store] the unfinished orders cannot be kept in " + ordersFile.string());
      // Leaving before the rename keeps the previous file in place.
      return;
    }
  }
  std::filesystem::rename(next, ordersFile, ec);
}
