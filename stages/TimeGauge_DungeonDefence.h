#pragma once
// The defence dungeon's time gauge: the gold gauge with the defence row's time limit and the monsters left
// of the run's hundred under the bar.

#include "stages/TimeGauge_DungeonGold.h"

class TimeGauge_DungeonDefence : public TimeGauge_DungeonGold {
 public:
  int MonsterTotal() const override;
};
