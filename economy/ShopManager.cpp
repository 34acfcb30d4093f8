#include "economy/ShopManager.h"

#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/KeyUtil.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"
#include "server/RootKeyLoad.h"

void ShopManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ShopManager::IeInit() {
  co_await WaitReady<TableManager>();
  auto loaded = LoadRootKey(engine::Ref<ShopManager>(this), KeyUtil::ShopKEY,
                            [](ShopManager& shop, ServerDataMap map) { shop.ShopServerData = std::move(map); });
  co_await loaded;
  isInit = true;
}

bool ShopManager::Runs(std::string_view product) const {
  auto it = ShopServerData.find(std::string(product));
  if (it == ShopServerData.end() || !it->second.expireTime) return false;
  const std::optional<engine::DateTime> expiry = engine::ParseDateTime(*it->second.expireTime, "o");
  const TimeManager* clock = TimeManager::Instance();
  const engine::DateTime now = clock ? clock->GetNow() : TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  return expiry && expiry->UtcTicks() > now.UtcTicks();
}
