#pragma once
// The game-wide reference to one cat: its species and its grade (a deck entry, a drawn or granted cat).

#include "foundation/Dev.h"

class PetSlotData {
 public:
  int petGroupIdx = 0;                                   // species
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;  // grade

  PetSlotData() = default;
  PetSlotData(int groupIdx, Dev::PetGradeType gradeType) : petGroupIdx(groupIdx), petGradeType(gradeType) {}
  bool operator==(const PetSlotData&) const = default;
};
