#include "app/idlecats/GameComposition.h"

#include "combat/CombatRegistration.h"
#include "economy/EconomyRegistration.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/RunReport.h"
#include "foundation/SceneSteps.h"
#include "growth/GrowthRegistration.h"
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
  SceneSteps::Install();
}
