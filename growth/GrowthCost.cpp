#include "growth/GrowthCost.h"

#include <algorithm>

BigDouble GrowthCost::FirstStep(double levelUpCost, double factor, int lv) {
  return BigDouble(levelUpCost) * BigDouble(factor).Pow(lv);
}

BigDouble GrowthCost::GeometricSum(const BigDouble& first, const BigDouble& ratio, int terms) {
  if (terms <= 0) return BigDouble::Zero();
  if (ratio == BigDouble::One()) return first * BigDouble(terms);
  return first * (ratio.Pow(terms) - BigDouble::One()) / (ratio - BigDouble::One());
}

int GrowthCost::DesiredSteps(Dev::UpgradeValueType choice) {
  switch (choice) {
    case Dev::UpgradeValueType::B: return 5;
    case Dev::UpgradeValueType::C: return 10;
    default: return 1;
  }
}

int GrowthCost::StepsLeft(int lv, int maxLevel, int desired) { return std::clamp(maxLevel - lv, 0, desired); }
