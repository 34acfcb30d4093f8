#pragma once
// Developer hot keys for the game's speed: while A is held the time scale falls by `difference` each frame,
// while S is held it rises by as much (both held cancel out), and D sets it back to 1. It stops at 0: a
// negative scale would run game time backwards. Built only with IDLECATS_DEV_TOOLS.

#include "engine/core/Component.h"

class TimeController : public engine::Component {
 public:
  float difference = 0.01f;

  void OnEnable() override;   // starts following the keys
  void OnDisable() override;  // stops, forgetting what was held
  void Update() override;     // applies the held keys to the time scale

 private:
  bool slower_ = false, faster_ = false, reset_ = false;  // A, S, D held
  int listener_ = 0;
};
