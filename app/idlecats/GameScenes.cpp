#include "app/idlecats/GameScenes.h"

#include "app/idlecats/Autoplay.h"
#include "combat/CombatRegistration.h"
#include "economy/EconomyRegistration.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "foundation/Admin.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/LoadingManager.h"
#include "foundation/SceneSteps.h"
#include "growth/GrowthRegistration.h"
#include "pets/PetsRegistration.h"
#include "rewards/RewardsRegistration.h"
#include "server/ServerRegistration.h"
#include "stages/StagesRegistration.h"
#include "ui/UiRegistration.h"

namespace {
int exitCode = 0;
}  // namespace

void RegisterGameScenes() {
  SceneSteps::Clear();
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

  exitCode = 0;
  LoadingManager::onDescShown = [](const std::string& line) { engine::Log::Info(line); };
  // The table loader has already named the missing table in its error line.
  Admin::onStartupFailed = [](const std::string&) {
    exitCode = kStartupFailedExitCode;
    engine::Application::Quit();
  };
}

void StartGameScenes(bool autoplay) {
  if (autoplay) Autoplay::Attach();
  LoadingManager::LoadScene("Game");
}

int GameScenesExitCode() { return exitCode; }
