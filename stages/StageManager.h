#pragma once
// The stage the player is on. For now it holds the stage being played; the saved stage records come
// with the stages.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class StageManager : public Singleton<StageManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  int currentStage = 0;                                          // row of the running stage type
  Dev::StageType currentStageType = Dev::StageType::Normal;      // the stage type being played

  // The saved highest stage of that type ("Stage_" + the type's name, default 1), read on every call.
  int GetStage(Dev::StageType type) const;

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
