#pragma once
// The growth upgrades (stat growth, artifacts, transcendent ones). For now it owns nothing: it is ready
// once the tables are.

#include <vector>

#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

// The tabs of the upgrade menu.
GAME_ENUM(PopUp_Full_Upgrade_Menu, Reinforce, Artifact, Classup, Ring, Evolve, TranscendentArtifact,
          TranscendentGrowth)

class UpgradeManager : public Singleton<UpgradeManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  // ---- the upgrade menu's tabs and the transcendent unlocks
  PopUp_Full_Upgrade_Menu PopUpFullUpgradeMenu = PopUp_Full_Upgrade_Menu::Reinforce;  // the tab shown
  GameEvent<> popUpFullUpgradeMenuChange;  // the shown tab changed
  GameEvent<> TranscendentArtifactOpen;    // an artifact level changed (the transcendent artifact lock)
  GameEvent<> TranscendentGrowthOpen;      // a growth level changed (the transcendent growth lock)
  std::vector<int> artifactLevels;  // level of each artifact row; every artifact at 0 until artifacts exist
  int growthAtkLevel = 0;           // level of the normal growth attack; 0 until growth exists
  const std::vector<int>& ArtifactLevels() const { return artifactLevels; }
  int GrowthAtkLevel() const { return growthAtkLevel; }

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
