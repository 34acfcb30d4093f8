#pragma once
// The player's level and experience. Experience comes on the bus; reaching the table's need raises the
// level by one (the surplus is dropped), grants a level-up point, plays the effects and announces every
// hundredth level in the chat. Both are saved after every gain.

#include <string>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

class LvManager : public Singleton<LvManager> {
 public:
  static constexpr const char* kHeroFx = "FX_p_Common_LevelUp_a001";
  static constexpr const char* kCanvasFx = "Lv_Effect_Fx";

  bool isInit = false;  // loaded; never lowered while the game scene lives
  int Lv = 0;           // the player level (saved, 1 on a fresh save); 0 until loaded
  float exp = 0;        // experience gathered towards the next level (saved)
  GameEvent<float> LvExpUp;            // progress towards the next level after a gain (0 to 1 and beyond)
  GameEvent<std::string> LvTextEvent;  // the level label's new text
  GameEvent<> LvUpEvent;               // raised on every level-up (the hero refills his HP)
  static std::string LvText(int lv) { return "Lv." + std::to_string(lv); }  // the level label's text
  // Levels announced in the chat: every hundredth from 100 to 10000.
  static bool IsChatLevel(int lv) { return lv >= 100 && lv <= 10000 && lv % 100 == 0; }

  void Awake() override;      // starts IeInit
  void Exp(float amount) { LvExp(amount); }  // the bus's experience
  // Adds experience (dropped while the server save is restored), saves and reports the progress; a level
  // without a next row is the last: the gain is kept, no level-up.
  void LvExp(float amount);
  void LvUp();
  void Save();
  void ChatUpLoad(int lv);
  void LvUpFx();
  int NextRequireExp() const;  // the need to leave the current level; -1 without a row for it

 private:
  engine::Routine IeInit();
  EventSubscription _expEvent;  // owned by this manager: dropped with it
  bool _lastLevelLogged = false;
};
