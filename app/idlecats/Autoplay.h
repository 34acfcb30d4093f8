#pragma once
// The headless player: acts through the scripted pointer, as a player's taps would, on what waits for a
// tap. For now it reads the prologue for a moment (a seeded random time) and closes it. It lives across
// scenes; the same seed gives the same taps at the same frames.

#include "engine/core/Component.h"

class Autoplay : public engine::Component {
 public:
  static constexpr float kMinReadSeconds = 1.5f, kMaxReadSeconds = 3.0f;

  static Autoplay* Attach();  // the driver on its own persistent object (one per run)

  void Update() override;
  int clicks() const { return clicks_; }  // taps made so far

 private:
  float readUntil_ = -1;  // game time of the next tap on the open prologue; -1 while none is open
  int clicks_ = 0;

  // ---- stages: breakthrough on a normal stage in repeat mode, after a seeded pause
  static constexpr float kMinBreakthroughSeconds = 1.0f, kMaxBreakthroughSeconds = 3.0f;
  void StagesStep();
  float breakthroughAt_ = -1;  // game time of the next breakthrough tap; -1 while none is due
};
