#pragma once
// The stages' pieces built in code: the stage HUD on the battle screen (stage display and gauge, banner,
// boss alarm, mode switch and boss-ready display), the boss time gauge, the move-stage popup and one
// ground per ground key of the stage table.

#include <string>
#include <vector>

class StageTemplates {
 public:
  static constexpr const char* kMoveStagePopup = "MoveStagePopup";
  static constexpr float kTileWidth = 12;  // a ground tile's width in world units
  static constexpr int kTilesPerGround = 6;

  static void Register();  // the popup, the gauge and the grounds, into the template registry and pools
  static void BuildHud();  // the stage HUD under the main canvas of the scene being built
  static void RegisterGround(const std::string& key);  // a ground of that key (its art by the key)
  static std::vector<std::string> GroundKeys();        // every ground the content names
  static void OpenMoveStagePopup();
};
