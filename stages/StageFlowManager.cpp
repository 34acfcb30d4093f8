#include "stages/StageFlowManager.h"

#include "foundation/DebugUtil.h"

void StageFlowManager::StartFlow(Dev::StageFlowType flowType, int /*customStage*/) {
  DebugUtil::DebugText("stageFlowType호출 : " + Dev::ToString(flowType));
}
