#pragma once
// The hero's evolutions. For now none is owned: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class EvolveManager : public Singleton<EvolveManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
