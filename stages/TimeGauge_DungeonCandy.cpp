/*
 * Adds the running damage total to the base countdown, fed by the DungeonCandyTotalDamage event
 * while the gauge is enabled.
 */
#include "stages/TimeGauge_DungeonCandy.h"

#include "foundation/EventManager.h"

void TimeGauge_DungeonCandy::OnEnable() {
  TimeGauge::OnEnable();
  if (EventManager* bus = EventManager::Instance()) {
    bus->DungeonCandyTotalDamage.RemoveListener(_damage);
    _damage = bus->DungeonCandyTotalDamage.AddListener(this, [this](const engine::BigDouble& v) { Hud(v); });
  }
  // Blanked on each enable, so a reused gauge does not show the last run's total before the first
  // event.
  if (engine::Text* text = damageText.get()) text->SetText("");
}

void TimeGauge_DungeonCandy::OnDisable() {
  TimeGauge::OnDisable();
  if (EventManager* bus = EventManager::Instance()) bus->DungeonCandyTotalDamage.RemoveListener(_damage);
  _damage = {};
}

void TimeGauge_DungeonCandy::Hud(const engine::BigDouble& total) {
  if (engine::Text* text = damageText.get()) text->SetText(Dev::GetGoldUnitTextSummary(total.Round()));
}
