#pragma once
// The monster spawners. For now it is ready once the tables are; the spawners come with the stages.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class SpawnManager : public Singleton<SpawnManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
