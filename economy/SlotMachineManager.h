#pragma once
// The slot machine. For now it is ready once the tables are; its levels come with the draws.

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"

class SlotMachineManager : public Singleton<SlotMachineManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  int lv = 0;                // the slot machine's level; 0 until its levels are loaded
  GameEvent<bool> autoSlot;  // auto play switched on or off
  // ---- the draw-count chooser
  int spawnGachaNum = 1;           // draws per pull
  bool isSlotMachineLoop = false;  // pulls repeat by themselves
  void SpawnGachaNum(int count) { spawnGachaNum = count; }

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
