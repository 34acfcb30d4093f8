#pragma once
// The draws. For now it holds the selected draw type and is ready once the tables are.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class GachaManager : public Singleton<GachaManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  Dev::GachaType gachaType = Dev::GachaType::Pet;  // the selected draw type

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
