/*
 * Drives a second slider with the boss's hit points, taken from the DungeonRouletteCoinHpHUD event
 * while the gauge is enabled.
 */
#include "stages/TimeGauge_DungeonRouletteCoin.h"

#include "foundation/EventManager.h"

void TimeGauge_DungeonRouletteCoin::OnEnable() {
  TimeGauge::OnEnable();
  // Starts full, because a reused gauge would otherwise show the last boss's value until the first
  // event.
  if (engine::Slider* slider = hpSlider.get()) slider->SetValue(1);
  if (EventManager* bus = EventManager::Instance()) {
    bus->DungeonRouletteCoinHpHUD.RemoveListener(_hp);
    _hp = bus->DungeonRouletteCoinHpHUD.AddListener(this, [this](float v) { Hud(v); });
  }
}

void TimeGauge_DungeonRouletteCoin::OnDisable() {
  TimeGauge::OnDisable();
  if (EventManager* bus = EventManager::Instance()) bus->DungeonRouletteCoinHpHUD.RemoveListener(_hp);
  _hp = {};
}

void TimeGauge_DungeonRouletteCoin::Hud(float fraction) {
  if (engine::Slider* slider = hpSlider.get()) slider->SetValue(fraction);
}
