#pragma once
// Runs the stage flows (next, repeat, previous, boss, first stage, the dungeons). For now it takes the
// requests the game start makes and offers the stage-transition event its listeners subscribe to; the
// flows themselves come with the stages.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "stages/StageTransition.h"

class StageFlowManager : public Singleton<StageFlowManager> {
 public:
  // Starts the flow of that type (customStage is read by CustomStage only).
  void StartFlow(Dev::StageFlowType flowType, int customStage);

  StageTransition& OnStageTransition() { return _onStageTransition; }  // raised at every flow start

 private:
  StageTransition _onStageTransition;
};
