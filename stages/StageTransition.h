#pragma once
// The stage-transition event: raised once at every stage-flow start with the new stage's record.

#include "foundation/GameEvent.h"
#include "stages/StageData.h"

class StageTransition : public GameEvent<StageData> {};
