#pragma once
// The one gate through which the battle changes stage: the first stage, the next one after a boss, one
// back after a death, a chosen one, and into and out of the dungeons. A flow applies its state changes,
// then raises the stage-transition event once; a request while one is handled is refused, not queued.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "stages/StageTransition.h"

class StageFlowManager : public Singleton<StageFlowManager> {
 public:
  // Starts the flow of that type (customStage is read by CustomStage only); refused with a toast while
  // another flow is handled.
  void StartFlow(Dev::StageFlowType flowType, int customStage);

  bool IsProcessingFlow() const { return _isProcessingFlow; }  // a flow is being handled
  bool PlayerInvincible() const { return _playerInvincible; }  // the hero takes no damage on a normal stage

  StageTransition& OnStageTransition() { return _onStageTransition; }  // raised at every flow start
  void InvokeStageTransition(const StageData& data) { _onStageTransition.Invoke(data); }

 private:
  bool _isProcessingFlow = false;
  bool _playerInvincible = false;
  StageTransition _onStageTransition;
};
