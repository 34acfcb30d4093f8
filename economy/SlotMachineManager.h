#pragma once
// The slot machine. For now it is ready once the tables are; its levels come with the draws.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class SlotMachineManager : public Singleton<SlotMachineManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
