#pragma once
// The monsters on the field, the mob limit and the spawn counter. The spawners come with the stages; the
// list is what attackers pick their targets from.

#include <vector>

#include "combat/Monster.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class SpawnManager : public Singleton<SpawnManager> {
 public:
  std::vector<engine::Ref<Monster>> monsters;  // alive on the field; a monster adds and removes itself
  int mobSpawnCount = 0;                       // monsters spawned in the current stage
  bool isInit = false;                         // true from creation

  int MobLimitCount() const { return mobLimitCount; }
  void MobLimitCount(int value) { mobLimitCount = value < 2 ? 1 : value; }  // below 2 is stored as 1

  // Debug counter: the label "MonsterSpawnCountTmp", when registered, shows the live monsters.
  void MonsterSpawnCount();

  void Awake() override;

 private:
  int mobLimitCount = 8;
};
