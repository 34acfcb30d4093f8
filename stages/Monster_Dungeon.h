#pragma once
// The base of the dungeon monsters. What they share with the field monster comes from Monster: the model
// they wear (IeWearModel), leaving the live list (RemoveFromLiveList) and the field at a stage transition,
// starting the attack and walk (StartAttackAndWalk), the HP-bar follower and the return to the pools. A
// dungeon monster adds its own set-up, hits and death.

#include "combat/Monster.h"

class Monster_Dungeon : public Monster {};
