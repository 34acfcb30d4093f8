#include "economy/ShopManager.h"

#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"

void ShopManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ShopManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}

bool ShopManager::Runs(std::string_view product) const {
  auto it = productExpiry.find(std::string(product));
  if (it == productExpiry.end()) return false;
  const std::optional<engine::DateTime> expiry = engine::ParseDateTime(it->second, "o");
  const TimeManager* clock = TimeManager::Instance();
  const engine::DateTime now = clock ? clock->GetNow() : TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  return expiry && expiry->UtcTicks() > now.UtcTicks();
}
