#pragma once
// Merging a list of rewards before it is granted: one entry per goods kind (amounts summed, then scaled) and
// one per cat (copies summed, never scaled), and the cat of a cat entry's data resolved to a concrete one.

#include <climits>
#include <string_view>
#include <vector>

#include "foundation/ItemResultData.h"

class RebuildItemResults {
 public:
  // The cat a cat entry names, "Random" fields drawn (group first, then grade) from the engine's random
  // numbers; unreadable data reads as "Random", an unknown name gives E and logs. Copies: BigDoubleToCount
  // of the amount from 1 up.
  struct Cat {
    int group = 0;
    Dev::PetGradeType grade = Dev::PetGradeType::E;
    int copies = 1;
  };
  static Cat ResolveCat(const ItemResultData& entry);

  // Goods kinds in first-appearance order (the first entry's extra data kept), then cats in first-appearance
  // order (`CatItem`, copies, their PetDataJson and PetSlotData). Null entries are skipped; inputs unchanged.
  static std::vector<ItemResultDataPtr> ReturnItems(const std::vector<ItemResultDataPtr>& entries, float rewardScale);

  // The nearest whole number (ties to even) of the amount's text, clamped; unreadable, NaN or infinite is 0.
  static int BigDoubleToCount(const BigDouble& value, int min, int max);
};
