#pragma once
// A stage row's name as the player reads it.

#include <string>

#include "foundation/tables/StageTables.h"

class StageNameUtil {
 public:
  // The row's `name` in Korean; in English the text of the key "Region_<X>" (a dungeon: "Dungeon_<X>") for
  // the scene template "Stage_<X>", or `name` when that key is missing.
  static std::string ShownName(const Entity_Stage::Param& row);
};
