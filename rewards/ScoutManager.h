#pragma once
// The scout party. For now nothing is running: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class ScoutManager : public Singleton<ScoutManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
