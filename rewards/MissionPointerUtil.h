#pragma once
// The mission pointer: leads the player to the place where the current mission's goal is done. Every live
// pointing effect subscribes its own return to the pool to PointerPooling.

#include "foundation/GameEvent.h"

class MissionPointerUtil {
 public:
  static inline GameEvent<> PointerPooling;  // puts every mission pointer on screen away
};
