#pragma once
// The hero's equipment. For now nothing is owned: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class EquipManager : public Singleton<EquipManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
