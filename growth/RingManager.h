#pragma once
// The angel ring and its stones. For now nothing is owned: it is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class RingManager : public Singleton<RingManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
