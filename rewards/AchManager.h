#pragma once
// The achievements. For now none is claimable: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class AchManager : public Singleton<AchManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  bool isRedDot = false;  // an achievement can be claimed

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
