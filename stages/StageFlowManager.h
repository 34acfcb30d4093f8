#pragma once
// Runs the stage flows (next, repeat, previous, boss, first stage, the dungeons). For now it takes the
// requests the game start makes; the flows themselves come with the stages.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class StageFlowManager : public Singleton<StageFlowManager> {
 public:
  // Starts the flow of that type (customStage is read by CustomStage only).
  void StartFlow(Dev::StageFlowType flowType, int customStage);
};
