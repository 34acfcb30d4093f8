#pragma once
// Raising a large number by a percentage on the hot paths of the battle: x + x·p·0.01, the product
// x·(1 + p·0.01) without making a large number from a double at each step; a part of 0 changes nothing.

#include "engine/base/BigDouble.h"

inline BigDouble RaiseByPercent(const BigDouble& x, const BigDouble& p) {
  if (p.IsZero()) return x;
  static const BigDouble kHundredth(0.01);
  return x + x * p * kHundredth;
}
