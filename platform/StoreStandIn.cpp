#include "platform/StoreStandIn.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "platform/SignInStandIn.h"

namespace {
using nlohmann::json;

struct OutcomeName {
  StoreOutcome outcome;
  const char* name;
};
constexpr OutcomeName kOutcomes[] = {{StoreOutcome::Approve, "approve"},
                                     {StoreOutcome::Cancel, "cancel"},
                                     {StoreOutcome::Fail, "fail"},
                                     {StoreOutcome::Pending, "pending"}};

std::string Thousands(int value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}
}  // namespace

std::optional<StoreOutcome> StoreStandIn::ParseOutcome(std::string_view text) {
  for (const auto& o : kOutcomes)
    if (text == o.name) return o.outcome;
  return std::nullopt;
}

const char* StoreStandIn::OutcomeName(StoreOutcome outcome) {
  for (const auto& o : kOutcomes)
    if (o.outcome == outcome) return o.name;
  return "?";
}

StoreStandIn::StoreStandIn() = default;

StoreStandIn::~StoreStandIn() {
  *alive_ = false;
  if (Host* host = host_.get()) engine::GameObject::Destroy(host->gameObject());
}

StoreStandIn::Host* StoreStandIn::HostComponent() {
  if (Host* host = host_.get()) return host;
  engine::GameObject* go = engine::GameObject::Create("StoreStandIn");
  engine::GameObject::DontDestroyOnLoad(go);
  host_ = go->AddComponent<Host>();
  return host_.get();
}

void StoreStandIn::Initialize(std::vector<StoreProduct> products, std::function<void(bool)> onReady) {
  for (const auto& p : products) prices_[p.id] = p.priceWon;
  Load();
  // Ready on the next frame, as a store's callback would be; then what was left unfinished comes again.
  HostComponent()->Invoke(
      [this, alive = alive_, done = std::move(onReady)] {
        if (!*alive) return;
        ready_ = true;
        if (done) done(true);
        bool settled = false;
        for (Order& order : orders_) settled |= std::exchange(order.pending, false);  // settled while closed
        if (settled) Save();
        const std::vector<Order> kept = orders_;
        for (const Order& order : kept)
          Report({StoreReport::Kind::Success, order.productId, order.orderId, order.receiptJson, order.signature});
      },
      0);
}

std::string StoreStandIn::PriceText(const std::string& productId) const {
  auto it = prices_.find(productId);
  return it == prices_.end() ? std::string() : "₩" + Thousands(it->second);
}

void StoreStandIn::Purchase(const std::string& productId, const std::string& playerId) {
  auto fail = [this, productId](const char* why) {
    engine::Log::Warning(std::string("[Store] ") + productId + " not bought: " + why);
    // Reported on the next frame, as every store result.
    HostComponent()->Invoke(
        [this, alive = alive_, productId] {
          if (*alive) Report({StoreReport::Kind::Failed, productId, {}, {}, {}});
        },
        0);
  };
  if (!ready_) return fail("the store is not ready");
  if (!prices_.count(productId)) return fail("the store does not sell it");
  const std::string secret = PlayFab::SignInStandIn::AccountSecret(true);
  if (secret.empty()) return fail("no stand-in store account");
  json body = {{"AccountSecret", secret},
               {"ProductId", productId},
               {"PlayerId", playerId},
               {"Outcome", OutcomeName(settings.outcome)}};
  PlayFab::SignInStandIn::Post("/Store/Purchase", std::move(body), [this, alive = alive_, productId](const json& data) {
    if (!*alive) return;
    const std::string outcome = data.is_object() ? data.value("Outcome", "") : "";
    if (outcome == "Cancelled") return Report({StoreReport::Kind::Cancelled, productId, {}, {}, {}});
    if (outcome != "Success" && outcome != "Pending") return Report({StoreReport::Kind::Failed, productId, {}, {}, {}});
    Order order{data.value("OrderId", ""), productId, data.value("ReceiptJson", ""), data.value("Signature", ""),
                outcome == "Pending"};
    orders_.push_back(order);
    Save();
    if (!order.pending)
      return Report({StoreReport::Kind::Success, productId, order.orderId, order.receiptJson, order.signature});
    Report({StoreReport::Kind::Pending, productId, order.orderId, {}, {}});
    HostComponent()->Invoke(
        [this, alive, id = order.orderId] {
          if (*alive) Settle(id);
        },
        settings.pendingSeconds);
  });
}

void StoreStandIn::Settle(const std::string& orderId) {
  for (Order& order : orders_)
    if (order.orderId == orderId && order.pending) {
      order.pending = false;
      Save();
      const Order settled = order;
      Report({StoreReport::Kind::Success, settled.productId, settled.orderId, settled.receiptJson, settled.signature});
      return;
    }
}

void StoreStandIn::Finish(const std::string& orderId) {
  const auto before = orders_.size();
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
      return;
    }
  }
  std::filesystem::rename(next, ordersFile, ec);
}
