#pragma once
// The rewarded ads and their buffs. For now no buff runs: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class AdManager : public Singleton<AdManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  bool isAngelAllBuff = false;  // the angel all-buff is on

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
