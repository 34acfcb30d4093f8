#pragma once
// The mission chain. It loads the saved chain position once the tables are loaded.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class MissionManager : public Singleton<MissionManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  int Lv = 1;                 // position in the mission chain (saved)
  bool menuOpenLock = false;  // a claimed mission's pointer leads the player; menus wait

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
