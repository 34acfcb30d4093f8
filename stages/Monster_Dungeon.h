#pragma once
// The base of the dungeon monsters. What they share with the field monster comes from Monster: the model
// they wear (IeWearModel), leaving the live list (RemoveFromLiveList) and the field at a stage transition,
// starting the attack and walk (StartAttackAndWalk), the HP-bar follower and the return to the pools. A
// dungeon monster adds its own set-up, hits and death.

#include "combat/Monster.h"
#include "foundation/DebugUtil.h"
#include "stages/SpawnManager.h"

class Monster_Dungeon : public Monster {
 protected:
  // The coin dungeon's gauge bar, which the class dungeon shares: hit points over the original hit points.
  void ShowHpOnGauge() const;

  // The running spawner when it is a T; none, with `warning` logged, otherwise.
  template <class T>
  static T* Spawner(const char* warning) {
    SpawnManager* spawns = SpawnManager::Instance();
    T* spawner = spawns ? dynamic_cast<T*>(spawns->stageSpawn.get()) : nullptr;
    if (!spawner) DebugUtil::DebugText(warning, DebugUtil::LogType::Warning);
    return spawner;
  }
};
