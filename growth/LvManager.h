#pragma once
// The player's level. It loads the saved level once the tables are loaded.

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

class LvManager : public Singleton<LvManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  int Lv = 0;  // the player level (saved); 0 until loaded
  GameEvent<> LvUpEvent;  // raised on every level-up (the hero refills his HP)

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
