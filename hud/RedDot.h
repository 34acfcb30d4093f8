#pragma once
// The badge dispatcher: whether the badge of a kind shows now, for the kinds whose rule reads other
// managers' state (the wallet, the passes, the rank rewards, the draw levels). Kinds owned by a manager's
// own notifier are answered by that notifier through the registry; an unknown kind answers false. It never
// throws: the pools call it on every return of a badge-checking object.

#include "foundation/RedDotType.h"

class RedDot {
 public:
  static bool GetRedDot(RedDotType type);  // the badge state of that kind now

  static constexpr int kPetSpareCopies = 4;  // a cat with more spare copies than this can merge or level
  static constexpr int kSlotMachineMaxLv = 100;
};
