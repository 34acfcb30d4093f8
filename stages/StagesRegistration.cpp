#include "stages/StagesRegistration.h"

#include "engine/core/GameObject.h"
#include "foundation/SceneSteps.h"
// ---- dungeons
#include "stages/DungeonManager.h"
#include "stages/DungeonTemplates.h"
// ----
#include "stages/GroundsSystem.h"
#include "stages/SpawnBoostBySurvival.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "stages/StageTemplates.h"
#include "foundation/RunReport.h"

void RegisterStages() {
  // ---- the run report: the stage and the battle
  RunReport::Add("stage", [] {
    const StageManager* stage = StageManager::Instance();
    return RunReport::Json(stage ? stage->currentStage : 0);
  });
  RunReport::Add("kills", [] {
    const SpawnManager* spawns = SpawnManager::Instance();
    return RunReport::Json(spawns ? spawns->killCount : 0);
  });
  RunReport::Add("deaths", [] {
    const SpawnManager* spawns = SpawnManager::Instance();
    return RunReport::Json(spawns ? spawns->heroDeathCount : 0);
  });
  StageTemplates::Register();
  SceneSteps::AddManager<StageManager>("Game", "StageManager");
  SceneSteps::AddManager<StageFlowManager>("Game", "StageFlowManager");
  SceneSteps::AddManager<SpawnManager>("Game", "SpawnManager");
  SceneSteps::AddManager<SpawnBoostBySurvival>("Game", "SpawnBoostBySurvival");
  SceneSteps::AddManager<GroundsSystem>("Game", "GroundsSystem");
  // ---- dungeons: the record and grants, the menu, popups, gauges and monster bases
  DungeonTemplates::Register();
  SceneSteps::AddManager<DungeonManager>("Game", "DungeonManager");
  // ----
  // The stage HUD sits on the main canvas the interface shell has built by now.
  SceneSteps::Add("Game", [](engine::Scene&) { StageTemplates::BuildHud(); });
}
