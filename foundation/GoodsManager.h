#pragma once
// The wallet: one GoodsData per kind of goods from Gold (0) to ScoutTimePass (52), indexed by the kind's
// number (None has no entry). Changes are announced through GoodsUpdateEvent and GoodsInfoReceiver, debounced:
// any burst of changes closer together than 0.3 s of game time gives one pair of events, 0.3 s after the last.

#include <vector>

#include "engine/core/Routine.h"
#include "foundation/Dev.h"
#include "foundation/GoodsData.h"
#include "foundation/Singleton.h"

class GoodsManager : public Singleton<GoodsManager> {
 public:
  static constexpr float kDebounceSeconds = 0.3f;
  static constexpr int kGoodsCount = EnumCount<Dev::RewardType>() - 1;  // every kind but None

  std::vector<GoodsData> goodsDatas;  // entry i is RewardType i
  bool IsInit = false;                // loaded and ready

  std::vector<GoodsData>& GoodsDatas() { return goodsDatas; }
  void Awake() override;  // starts the start-up routine: tables loaded, load, one second, ready

  // The amount of that kind; zero when the wallet has no entry for it (None, or before loading).
  BigDouble GetGoodsValue(Dev::RewardType type) const;
  // (Re)starts the debounce; also called by features whose goods-related state changed outside Value.
  void RequestGoodsUpdate();
  void Load();  // builds one entry per kind and loads each

 private:
  engine::Routine IeInit();
  engine::Routine IeGoodsUpdate();
  engine::Coroutine pendingUpdate_;
};
