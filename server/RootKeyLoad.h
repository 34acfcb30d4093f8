#pragma once
// A manager's start-up load of its root key. It runs on the routine host, which outlives the scene, so the
// map reaches the manager by handle (a manager gone by then takes nothing). Await the returned wait: it ends
// once the load has, which it always does (an empty map when nothing could be read).
//
//   auto loaded = LoadRootKey(engine::Ref<ShopManager>(this), KeyUtil::ShopKEY,
//                             [](ShopManager& shop, ServerDataMap map) { shop.ShopServerData = std::move(map); });
//   co_await loaded;

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/CoroutineRunner.h"
#include "server/PlayFabUtil.h"

template <class T, class Take>
auto LoadRootKey(engine::Ref<T> owner, std::string rootKey, Take take) {
  auto util = std::make_shared<PlayFabUtil>();
  auto loaded = std::make_shared<bool>(false);
  CoroutineRunner::Instance()->RunCoroutine(
      util->IeRootKeyLoadAllServerData(rootKey, [owner, util, loaded, rootKey, take = std::move(take)] {
        if (T* target = owner.get()) take(*target, std::move(util->AllServerData[rootKey]));
        *loaded = true;
      }));
  return engine::WaitUntil([loaded] { return *loaded; });
}
