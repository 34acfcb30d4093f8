#pragma once
// One cat (a grade of a species) and one species with its cats. For now they hold a fresh save's state:
// every cat at level 1 with no spare copies, no species with affinity data; the cat features complete them.

#include <map>
#include <vector>

#include "foundation/Dev.h"
#include "pets/AffinityType.h"

class PetItem {
 public:
  int groupIdx = 0;                                       // species
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;  // grade
  int Lv = 1;                                             // level
  int Count = 0;                                          // spare copies
};

class PetGroup {
 public:
  int groupIdx = 0;
  std::vector<PetItem> petItem;             // index = grade
  std::map<AffinityType, float> affinity;   // the current affinity level's bonuses; empty without affinity data

  std::map<AffinityType, float> GetAffinityBonusDict() const { return affinity; }
};
