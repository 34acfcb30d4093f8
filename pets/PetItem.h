#pragma once
// One cat (a grade of a species) and one species with its cats. For now they hold a fresh save's state:
// every cat at level 1 with no spare copies, no species with affinity data; the cat features complete them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvents.h"
#include "pets/AffinityType.h"

class PetItem {
 public:
  int groupIdx = 0;                                       // species
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;  // grade
  int Lv = 1;                                             // level
  int Count = 0;                                          // spare copies
  int killCount = 0;                                      // monsters killed by this cat
  std::shared_ptr<::AttackIndicator> AttackIndicator;     // the battle indicator event; made by the cat's attack

  // One more kill, two while the double booster runs; saved, and the cat manager's kill listeners told.
  void AddKillCount();
  std::string KillCountKey() const;  // "PetData_" + species + "_" + grade + "_KillCount"
};

class PetGroup {
 public:
  int groupIdx = 0;
  std::vector<PetItem> petItem;             // index = grade
  std::map<AffinityType, float> affinity;   // the current affinity level's bonuses; empty without affinity data

  const std::map<AffinityType, float>& GetAffinityBonusDict() const { return affinity; }
};
