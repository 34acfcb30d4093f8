#pragma once
// The hero's costumes and swords. For now nothing is owned beyond the starting outfit, so the owned stat
// totals are all 0: it is ready once the tables are.

#include <map>

#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

// The tabs of the costume window.
GAME_ENUM(CostumeMenu, Costume, Sword)

class CostumeManager : public Singleton<CostumeManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  Dev::CharacterCostume costumeType = Dev::CharacterCostume::cha_costume_1000;  // equipped costume (model address)
  Dev::SwordCostume swordType = Dev::SwordCostume::cha_sword_1000;              // equipped sword (model address)
  std::map<Dev::CostumeStatType, float> totalStats = NoStats();  // owned stats as fractions; every key present

  // ---- the costume window's tabs and the costume load
  CostumeMenu costumeMenu = CostumeMenu::Costume;  // the tab shown
  GameEvent<> menuEvent;                           // the shown tab changed
  GameEvent<> costumeInitEvent;                    // the equipped costumes were loaded (raised once ready)
  Dev::CharacterCostume CostumeType() const { return costumeType; }
  Dev::SwordCostume SwordType() const { return swordType; }

  void Awake() override;  // starts IeInit

 private:
  static std::map<Dev::CostumeStatType, float> NoStats();
  engine::Routine IeInit();
};
