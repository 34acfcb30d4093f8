#pragma once
// The stage-transition event: raised once at every stage-flow start with the new stage's record. The stage
// flow owns it; listeners below the stages reach it through Find, which the flow's own code fills.

#include "foundation/GameEvent.h"
#include "foundation/StageData.h"

class StageTransition : public GameEvent<StageData> {
 public:
  // The scene's stage-flow event, or none while no flow is in the scene (or nothing filled the hook).
  static inline StageTransition* (*InScene)() = nullptr;
  static StageTransition* Find() { return InScene ? InScene() : nullptr; }
  // The current stage's type, filled by the stage manager; a normal stage while nothing filled it.
  static inline Dev::StageType (*currentType)() = nullptr;
  static Dev::StageType CurrentType() { return currentType ? currentType() : Dev::StageType::Normal; }
};
