/*
 * Builds the wallet once the tables are loaded, answers amounts from it and announces changes.
 * GoodsData::SetValue calls RequestGoodsUpdate, which restarts a single delayed routine, so only
 * the last request of a burst reaches the event bus.
 */
#include "foundation/GoodsManager.h"

#include "foundation/CachedYields.h"
#include "foundation/EventManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/tables/TableManager.h"

void GoodsManager::Awake() {
  Singleton<GoodsManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine GoodsManager::IeInit() {
  co_await engine::WaitUntil([] {
    TableManager* tables = TableManager::Instance();
    return tables && tables->isInit;
  });
  Load();
  co_await CachedYields::OneSecond;
  // Amounts are readable from Load on, but waiters see the wallet as ready only now.
  IsInit = true;
  ManagerReady<GoodsManager>().Raise(this);
}

void GoodsManager::Load() {
  goodsDatas.clear();
  goodsDatas.resize(static_cast<size_t>(kGoodsCount));
  for (int i = 0; i < kGoodsCount; ++i) goodsDatas[static_cast<size_t>(i)].Init(static_cast<Dev::RewardType>(i));
}

BigDouble GoodsManager::GetGoodsValue(Dev::RewardType type) const {
  for (const GoodsData& data : goodsDatas)
    if (data.rewardType == type) return data.value;
  return BigDouble::Zero();
}

void GoodsManager::RequestGoodsUpdate() {
  if (pendingUpdate_.IsRunning()) StopCoroutine(pendingUpdate_);
  pendingUpdate_ = StartCoroutine(IeGoodsUpdate());
}

engine::Routine GoodsManager::IeGoodsUpdate() {
  co_await engine::WaitForSeconds(kDebounceSeconds);
  // Cleared before the events, so a handler that changes goods starts a new wait instead of
  // stopping this routine midway.
  pendingUpdate_ = {};
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_GoodsUpdateEvent.Invoke();
    bus->event_GoodsInfoReceiver.Invoke();
  }
}
