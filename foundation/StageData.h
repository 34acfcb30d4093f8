#pragma once
// The record a stage transition carries: the stage type in force after the flow and the flow that made it.

#include "foundation/Dev.h"

class StageData {
 public:
  explicit StageData(Dev::StageFlowType flowType) : stageFlowType(flowType) {}

  Dev::StageType stageType = Dev::StageType::Normal;  // read by most listeners
  Dev::StageFlowType stageFlowType;                   // the flow that produced this transition
  int customStage = 1;                                // the stage asked for; meaningful for CustomStage only
  bool isInit = false;                                // the hero reruns its start-up on this transition
};
