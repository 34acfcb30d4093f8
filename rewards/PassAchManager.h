#pragma once
// The passes. For now no slot is claimable: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

class PassAchManager : public Singleton<PassAchManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  GameEvent<Dev::PassAchType> PassAchCheck;  // a pass track re-checks its count (a hunt on every normal kill)
  bool IsRedDot() const { return false; }  // a pass track has a claimable slot
  bool PassRedDot(int /*passType*/) const { return false; }    // that track's cached badge flag
  int RewardFreeIdxKey(int /*passType*/) const { return 0; }   // that track's free claim position

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
