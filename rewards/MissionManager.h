#pragma once
// The mission chain's owner: the current step `Lv` (saved under "Mission_Lv", default 1) and the type of the
// current step's mission. The chain's bar, checks and claims belong here too.

#include "engine/core/Routine.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class MissionManager : public Singleton<MissionManager> {
 public:
  void Awake() override;  // loads the step (a fresh save writes 1), then reads its row once the tables are in

  int Lv() const { return lv_; }
  void SetLv(int lv);  // stores and saves the step
  Dev::MissionType CurrentMissionType() const { return currentMissionType; }
  bool MenuOpenLock() const { return menuOpenLock; }

  Dev::MissionType currentMissionType = Dev::MissionType::None;  // the current step's type; None past the chain
  bool menuOpenLock = false;  // while set, the menu openers do nothing

 private:
  engine::Routine IeInit();
  void ReadCurrentMission();
  int lv_ = 1;
};
