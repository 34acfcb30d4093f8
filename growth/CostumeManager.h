#pragma once
// The hero's costumes and swords. For now nothing is owned beyond the starting outfit, so the owned stat
// totals are all 0: it is ready once the tables are.

#include <map>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class CostumeManager : public Singleton<CostumeManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  Dev::CharacterCostume costumeType = Dev::CharacterCostume::cha_costume_1000;  // equipped costume (model address)
  Dev::SwordCostume swordType = Dev::SwordCostume::cha_sword_1000;              // equipped sword (model address)
  std::map<Dev::CostumeStatType, float> totalStats = NoStats();  // owned stats as fractions; every key present

  void Awake() override;  // starts IeInit

 private:
  static std::map<Dev::CostumeStatType, float> NoStats();
  engine::Routine IeInit();
};
