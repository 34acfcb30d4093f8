#pragma once
// The badge dispatcher: whether the badge of a kind shows now. For now no feature owns a badge, so every
// kind answers "not shown"; each feature's badge rule comes with it.

#include "ui/RedDotType.h"

class RedDot {
 public:
  static bool GetRedDot(RedDotType type);  // the badge state of that kind now
};
