#pragma once
// What owns one kind of badge: it answers from memory, without a server call, whether the badge shows now.

#include "foundation/RedDotType.h"

class IRedDotNotifier {
 public:
  virtual ~IRedDotNotifier() = default;
  virtual bool HasRedDot() = 0;               // the badge shows now
  virtual RedDotType GetRedDotType() = 0;     // the kind it owns; None is never registered
};
