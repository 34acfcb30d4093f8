#include "app/idlecats/GameComposition.h"
#include "app/idlecats/GameStartSteps.h"

#include "combat/CombatRegistration.h"
#include "economy/EconomyRegistration.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/RunReport.h"
#include "foundation/SceneSteps.h"
#include "growth/GrowthRegistration.h"
#include "hud/HudRegistration.h"
#include "pets/PetsRegistration.h"
#include "rewards/RewardsRegistration.h"
#include "server/ServerRegistration.h"
#include "stages/StagesRegistration.h"
#include "ui/UiRegistration.h"

void ComposeGameScenes() {
  SceneSteps::Clear();
  RunReport::Clear();
  RegisterFoundation();
  RegisterUi();
  RegisterCombat();
  RegisterStages();
  RegisterGrowth();
  RegisterPets();
  RegisterServer();
  RegisterRewards();
  RegisterEconomy();
  RegisterHud();  // above the subsystems: it reads them all
  // The bootstrap (foundation) waits for the managers above it: its steps are handed over as the scene is built.
  SceneSteps::Add("Game", [](engine::Scene&) {
    if (Admin* admin = Admin::Instance()) admin->steps = ComposedGameStartSteps();
  });
  SceneSteps::Install();
}
