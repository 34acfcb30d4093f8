#pragma once
// Finds an equipment stat's table figures: the slot's sheet (by name), the grade's row (by grade value, else
// by grade text) and the stat's entry.

#include "foundation/Dev.h"

class EquipTableResolver {
 public:
  struct EquipStatMeta {
    float startValue = 0;
    float levelUpValue = 0;
  };
  // True with the figures; false, meta zero, when the table, sheet, row or entry is missing.
  static bool TryGetStatMeta(Dev::EquipType type, Dev::EquipItemGradeType grade, Dev::EquipItemEstatType stat,
                             EquipStatMeta& meta);
};
