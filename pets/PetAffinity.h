#pragma once
// A cat species' affinity: its saved level and the bonuses every level up to it adds (cumulative over the
// affinity table's rows), cached for the current level; and the sum of those bonuses for any level.

#include <map>
#include <string>

#include "pets/AffinityType.h"

// The bonuses of every affinity row up to a level, by kind (`None` rows add nothing).
class PetAffinityAggregator {
 public:
  explicit PetAffinityAggregator(int level);
  const std::map<AffinityType, float>& totalAffinityDict() const { return _totalAffinityDict; }
  void totalAffinityDict(std::map<AffinityType, float> dict) { _totalAffinityDict = std::move(dict); }
  float GetTotalValue(AffinityType type) const;  // 0 when the kind is absent

 private:
  std::map<AffinityType, float> _totalAffinityDict;
};

class PetAffinity {
 public:
  explicit PetAffinity(std::string key);  // reads the saved level; an empty key logs and stays at level 0
  int Lv() const { return _lv; }
  const std::map<AffinityType, float>& GetBonusDict();  // the current level's bonuses, cached
  // Stores and saves the level, rebuilds the cache and re-checks every red dot once the registry is ready.
  void SetLevel(int lv);
  const std::string& saveKey() const { return _saveKey; }

 private:
  int _lv = 0;
  int _cachedLv = -1;  // -1: nothing cached
  std::map<AffinityType, float> _cachedBonusDict;
  std::string _saveKey;
};
