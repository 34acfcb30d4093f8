#pragma once
// A label that shows one stone's value text ("2.50%", "28.50s") and follows every recomputation.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class RingStonesInfoReceiver : public engine::Component {
 public:
  Dev::RingStoneType _ringStoneType = Dev::RingStoneType::AttackStone;
  engine::Ref<engine::Text> thisTmp;

  void Awake() override;  // subscribes once (the bus drops the listener with this label)
  void OnEnable() override { Refresh(); }
  void Refresh();

 private:
  EventSubscription _subscription;
};
