#pragma once
// The coins of an equipment sale: a burst at the slot machine's spin button whose coins, after half a
// second, all fly at once along a curve into the HUD's gold amount (as a kill's coins do). Its curves draw
// from a cosmetic stream of their own, so a sale moves none of the game's seeded draws.

#include "engine/base/Random.h"
#include "ui/GoldFx.h"

class SellGoldFx : public GoldFx {
 public:
  static constexpr const char* kTemplate = "SellGoldFx";
  static constexpr float kSellWaitTime = 0.5f;

  SellGoldFx();
  static void RegisterTemplate();
  // The burst at a screen point (the spin button's), unless power saving is on; none then.
  static engine::GameObject* Spawn(engine::Vector2 screenPoint);

 protected:
  // Between the coin and the target, lifted by 0.5 to 1.5, at the coin's depth.
  engine::Vector3 ControlPoint(engine::Vector3 start, engine::Vector3 target, engine::Random& random) const override;

 private:
  static inline engine::Random cosmetic_{0x5E11601D};
};
