/*
 * Writes one stone's value text into its label on enable and again each time the bus raises its
 * event.
 */
#include "growth/RingStonesInfoReceiver.h"

#include "foundation/EventManager.h"
#include "growth/RingManager.h"

void RingStonesInfoReceiver::Awake() {
  if (_subscription) return;
  if (EventManager* bus = EventManager::Instance())
    _subscription = bus->event_RingsStonesInfoReceiver.AddListener(this, [this] { Refresh(); });
}

void RingStonesInfoReceiver::Refresh() {
  engine::Text* label = thisTmp.get();
  const RingManager* rings = RingManager::Instance();
  const StoneData* stone = rings ? rings->Stone(_ringStoneType) : nullptr;
  // Without a label or a stone the old text stays.
  if (label && stone) label->SetText(stone->valueText);
}
