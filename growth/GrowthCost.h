#pragma once
// The price of growth steps: geometric in the level, summed in closed form so that ten steps cost as much
// to compute as one.

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"

namespace GrowthCost {
// The price of the step out of level lv: levelUpCost x factor^lv.
BigDouble FirstStep(double levelUpCost, double factor, int lv);
// first + first x ratio + ... over `terms` terms: first x (ratio^terms - 1) / (ratio - 1), first x terms
// when the ratio is 1; 0 for no term.
BigDouble GeometricSum(const BigDouble& first, const BigDouble& ratio, int terms);
// The steps of a step choice (A 1, B 5, C 10).
int DesiredSteps(Dev::UpgradeValueType choice);
// The steps a purchase of `desired` buys from lv: never past maxLevel, 0 at or above it.
int StepsLeft(int lv, int maxLevel, int desired);
}  // namespace GrowthCost
