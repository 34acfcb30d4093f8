#pragma once
// The slot-coin (and class) dungeon's time gauge: the base's countdown, with the boss's hit points beside it.

#include "engine/ui/Slider.h"
#include "stages/TimeGauge.h"

class TimeGauge_DungeonRouletteCoin : public TimeGauge {
 public:
  engine::Ref<engine::Slider> hpSlider;  // the boss's hit points left, 0 to 1

  void OnEnable() override;
  void OnDisable() override;
  void Hud(float fraction);

 private:
  EventSubscription _hp;
};
