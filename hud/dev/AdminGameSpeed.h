#pragma once
// The game-speed hook of the developer panel: kept for the panel's wiring, it changes nothing (the keys of
// TimeController are the speed control). Built only with IDLECATS_DEV_TOOLS.

#include "engine/core/Component.h"

class AdminGameSpeed : public engine::Component {
 public:
  void SetSpeed(int /*speed*/) {}  // does nothing
};
