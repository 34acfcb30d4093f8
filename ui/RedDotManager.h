#pragma once
// The badge registry. For now no feature owns a badge, so it only comes up: after the first start and once
// the passes are ready it raises IsInit.

#include "foundation/Singleton.h"

class RedDotManager : public Singleton<RedDotManager> {
 public:
  bool IsInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts the start-up routine

 private:
  engine::Routine IeInit();
};
