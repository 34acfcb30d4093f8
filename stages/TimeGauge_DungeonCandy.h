#pragma once
// The candy dungeon's time gauge: the base's countdown, with the running damage total under it.

#include "engine/ui/Text.h"
#include "stages/TimeGauge.h"

class TimeGauge_DungeonCandy : public TimeGauge {
 public:
  engine::Ref<engine::Text> damageText;

  void OnEnable() override;
  void OnDisable() override;
  void Hud(const engine::BigDouble& total);

 private:
  EventSubscription _damage;
};
