#pragma once
// The stat sources as the stat parts read them: each one number from the growth, evolution, class and cat
// option services and their tables. A missing manager or table (before the scene is up, or in a scene
// without it) reads as 0.

#include "foundation/Dev.h"
#include "foundation/EvolveType.h"

class GetStat {
 public:
  // per x L(startValue, levelUpValue, growth level) of the growth table's sheet 0, row s.
  static float GetGrowthStatValue(Dev::EStatType s);
  // The same over sheet 1 with the transcendent level; None logs an error and gives 0.
  static float GetTGrowthStatValue(Dev::TStatType t);
  // L(startValue, levelUpValue, evolution level) x 100 of the evolution table's sheet 0, row e.
  static float GetEvolveStatValue(EvolveType e);
  static float GetClassStatValue(Dev::ClassStatType k);  // the class totals' value; 0 when absent
  static float GetPetStatValue(Dev::ClassStatType k);    // the cat option totals' value; 0 when absent
  static float GetArtifactValue(Dev::ArtifactsType a);   // already x 100
  static float GetTArtifactValue(Dev::TranscendentArtifactsType a);  // already x 100
};
