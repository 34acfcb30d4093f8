#pragma once
// The sleep screen's tally of what the battle paid while it shows. For now it keeps the totals; the screen
// itself comes with the shell.

#include <map>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class ItemResultData;

class Popup_SleepMode : public Singleton<Popup_SleepMode> {
 public:
  std::map<Dev::RewardType, engine::BigDouble> rewards;  // totals by kind since the screen opened

  void Init(const ItemResultData& item);  // adds one payout
  bool TryGetRewardValue(Dev::RewardType type, engine::BigDouble& total) const;  // false for a kind never paid
};
