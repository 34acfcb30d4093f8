#pragma once
// Shows the floating battle texts: a damage number over a monster, the instant-death mark and the hero's
// status texts. Each comes from the pools, sits on the canvas's damage-text layer at the screen point of
// its world position and goes back by its own Pooling delay. Power saving skips the damage numbers and the
// instant-death mark, never the status texts.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/Dev.h"

class UIEffectUtil {
 public:
  static constexpr const char* kInstantDeathKey = "DamageInstantDeath";

  // A damage number of that kind (a DamageType value); a kind without a template is logged and shows nothing.
  static void ShowDamageText(const std::string& value, engine::Vector3 worldPosition, int damageType);
  static void ShowInstantDeathText(engine::Vector3 position);
  // A status text over the hero ("회피성공" for Evade, "+" and the amount for LifeSteal); shown in power saving too.
  static void ShowStatusText(Dev::StatusType statusType, const std::string& value, engine::Vector3 worldPosition);

  // The anchored position on the damage-text layer of a world point seen by the main camera.
  static engine::Vector2 AnchoredPosition(engine::Vector3 worldPosition);

  // ---- the gold effect of a kill
  static constexpr const char* kGoldFxKey = "GoldFx";
  // The effect "GoldFx" at a world point, made by key and shown once it exists (run on the routine host).
  static engine::Routine ShowGoldFx(engine::Vector3 position);
};
