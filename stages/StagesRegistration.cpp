#include "stages/StagesRegistration.h"

#include "foundation/SceneSteps.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

void RegisterStages() {
  SceneSteps::AddManager<StageManager>("Game", "StageManager");
  SceneSteps::AddManager<StageFlowManager>("Game", "StageFlowManager");
  SceneSteps::AddManager<SpawnManager>("Game", "SpawnManager");
}
