#pragma once
// The growth upgrades (stat growth, artifacts, transcendent ones). For now it owns nothing: it is ready
// once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class UpgradeManager : public Singleton<UpgradeManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
