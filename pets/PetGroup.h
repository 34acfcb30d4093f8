#pragma once
// One cat species: its cats by grade and its affinity.

#include <map>
#include <memory>
#include <vector>

#include "pets/AffinityType.h"
#include "pets/PetAffinity.h"
#include "pets/PetItem.h"

class PetGroup {
 public:
  PetGroup() = default;
  explicit PetGroup(int species);  // loads every grade of that species' sheet, then its affinity

  int groupIdx = 0;
  std::vector<PetItem> petItem;              // index = grade
  std::unique_ptr<PetAffinity> petAffinity;  // "PetAffinity_{species}"

  PetAffinity* GetPetAffinity() const { return petAffinity.get(); }
  int GetTotalKillCount() const;             // every grade's kills, owned or not
  bool CanUpgradeAffinity() const;           // the next affinity level exists and the kills reach it
  std::map<AffinityType, float> GetAffinityBonusDict() const;  // empty without affinity data
  void Spawns();                             // every grade into the deck
};
