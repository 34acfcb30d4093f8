#pragma once
// The draws. For now it holds the selected draw type and is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

class GachaManager : public Singleton<GachaManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  Dev::GachaType gachaType = Dev::GachaType::Pet;  // the selected draw type
  GameEvent<> MenuChange;                          // the selected draw type changed
  // A draw-level reward waits on draw record 0 (cats) or 1 (artifacts); none before the draw records exist.
  bool HasDrawLevelReward(int /*record*/) const { return false; }

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
