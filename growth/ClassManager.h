#pragma once
// The hero's classes. For now no class is owned: it is ready once the tables are, and the class totals
// hold no key.

#include <map>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class ClassManager : public Singleton<ClassManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  std::map<Dev::ClassStatType, float> totalStatTypeCounts;  // sum of every owned class's values; absent keys: none
  void GetTotalStatTypeCounts();                            // rebuilds the sums from the owned classes

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
