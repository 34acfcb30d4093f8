#include "stages/StageFlowManager.h"

void StageFlowManager::StartFlow(Dev::StageFlowType /*flowType*/, int /*customStage*/) {}
