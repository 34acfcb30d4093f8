#pragma once
// What the dungeon monsters share on top of the field monster: the model by key worn once and kept across
// pool uses, leaving the live list, the stage-transition exit and the return to the monster pools.

#include <string>

#include "combat/Monster.h"

class Monster_Dungeon : public Monster {
 public:
  void StageMove(const StageData& data) override;  // the bar goes, the monster leaves the field and returns
  void Pooling() override;                          // only while active: routines stop, back to its pool
  engine::Routine IE_UpdateMonsterHpBarPosition() override;

 protected:
  // Wears the model `key` unless it wears one already (a pooled monster keeps its model); true with a model.
  engine::Routine IeWearModel(std::string key, std::shared_ptr<bool> worn);
  void RemoveFromLiveList();
  void StartAttackAndWalk();  // the attack component's Init, then the walk's
};
