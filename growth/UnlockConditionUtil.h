#pragma once
// The rules that open features as the player advances: a menu from a normal stage given by the
// configuration, the transcendent tabs from growth levels, and the menus opened through that stage rule.

#include <string>

#include "engine/core/GameObject.h"

class UnlockConditionUtil {
 public:
  static constexpr int kTranscendentArtifactLv = 100;  // every artifact at this level or above
  static constexpr int kTranscendentGrowthLv = 1000;   // the normal growth attack at this level or above

  // True when the highest normal stage reached is at least the configuration integer named `menuName`
  // (a missing key reads 0, so such a menu counts as open).
  static bool GlobalMenuOpen(const std::string& menuName);
  // The popup behind a stage-locked menu, made under the main canvas; unknown names open nothing.
  static void OpenMenu(const std::string& menuName);
  // True once every artifact reached level 100; then hides lockGo (when given and shown).
  static bool TranscendentArtifactOpen(engine::GameObject* lockGo);
  // True once the normal growth attack reached level 1000; then hides lockGo (when given and shown).
  static bool TranscendentGrowthOpen(engine::GameObject* lockGo);
};
