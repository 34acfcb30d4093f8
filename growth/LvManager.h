#pragma once
// The player's level. It loads the saved level once the tables are loaded.

#include <string>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

class LvManager : public Singleton<LvManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  int Lv = 0;  // the player level (saved); 0 until loaded
  GameEvent<float> LvExpUp;            // the experience bar's new fill (0 to 1)
  GameEvent<std::string> LvTextEvent;  // the level label's new text
  static std::string LvText(int lv) { return "Lv." + std::to_string(lv); }  // the level label's text
  GameEvent<> LvUpEvent;  // raised on every level-up (the hero refills his HP)

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
