/*
 * Loads the bought-product record once and answers whether a timed product still runs, by reading
 * its stored expiry as game time and comparing its ticks with the game clock's.
 */
#include "economy/ShopManager.h"

#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/KeyUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"
#include "server/RootKeyLoad.h"

void ShopManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ShopManager::IeInit() {
  co_await WaitReady<TableManager>();
  auto loaded = LoadRootKey(engine::Ref<ShopManager>(this), KeyUtil::ShopKEY,
                            [](ShopManager& shop, ServerDataMap map) { shop.ShopServerData = std::move(map); });
  co_await loaded;
  // Raised only once the load has ended and before the event goes out, so a listener woken by
  // ManagerReady already finds isInit true.
  isInit = true;
  ManagerReady<ShopManager>().Raise(this);
}

std::optional<engine::DateTime> ShopManager::ShopTime(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  if (auto local = engine::ParseDateTime(*text, "yyyy-MM-dd HH:mm:ss")) return local;
  std::optional<engine::DateTime> at = engine::ParseDateTime(*text, "o");
  // Only an instant with a known zone is shifted: midnight UTC becomes 09:00 Korean time, while a
  // zoneless text passes unchanged.
  if (at && at->zone != engine::DateTimeZone::Unspecified) return TimeManager::ToGameTime(*at);
  return at;
}

engine::DateTime ShopManager::Now() {
  const TimeManager* clock = TimeManager::Instance();
  return clock ? clock->GetNow() : TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
}

bool ShopManager::Runs(std::string_view product) const {
  auto it = ShopServerData.find(std::string(product));
  if (it == ShopServerData.end()) return false;
  const std::optional<engine::DateTime> expiry = ShopTime(it->second.expireTime);
  return expiry && expiry->ticks > Now().ticks;
}
