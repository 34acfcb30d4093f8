/*
 * Sends a dungeon monster's remaining health as a fraction: 25 of 100 gives 0.25, a non-positive
 * original 0.
 */
#include "stages/Monster_Dungeon.h"

#include "foundation/EventManager.h"

void Monster_Dungeon::ShowHpOnGauge() const {
  if (EventManager* bus = EventManager::Instance())
    bus->DungeonRouletteCoinHpHUD.Invoke(originhp > engine::BigDouble(0) ? static_cast<float>((hp / originhp).ToDouble())
                                                                         : 0.0f);
}
