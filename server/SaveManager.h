#pragma once
// The autosave: once the game really plays (tables, the first start, the login and play all there) it
// saves 1 s later and then every 300 s of game time; a save button and the draw screen call GameSaves
// too. One run at a time: a call during a run, a restore or an account link uploads nothing.

#include "engine/core/Routine.h"
#include "foundation/Singleton.h"

class SaveManager : public Singleton<SaveManager> {
 public:
  static constexpr float kFirstSaveSeconds = 1;
  static constexpr float kPeriodSeconds = 300;

  bool isInit = false;  // the periodic save is scheduled

  void Awake() override;  // starts IeInit
  void GameSaves();       // one save routine

 private:
  engine::Routine IeInit();
  engine::Routine IeGameSave();
};
