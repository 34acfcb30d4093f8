#pragma once
// The hero's evolutions. For now it holds a fresh save's levels (every kind at level 1): it is ready once
// the tables are, and the evolution screen comes with growth.

#include <vector>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "foundation/EvolveType.h"

// One evolution kind's level.
struct EvolveData {
  EvolveType evolveType = EvolveType::Atk;
  int Lv = 1;  // a fresh save starts at 1
};

class EvolveManager : public Singleton<EvolveManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  std::vector<EvolveData> evolveData;  // index = EvolveType

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
