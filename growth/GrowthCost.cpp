#include "growth/GrowthCost.h"

#include <algorithm>
#include <cmath>

BigDouble GrowthCost::FirstStep(double levelUpCost, double factor, int lv) {
  return BigDouble(levelUpCost) * BigDouble(factor).Pow(lv);
}

BigDouble GrowthCost::GeometricSum(const BigDouble& first, const BigDouble& ratio, int terms) {
  if (terms <= 0) return BigDouble::Zero();
  if (ratio == BigDouble::One()) return first * BigDouble(terms);
  // A ratio a double holds (every table's): (r^n - 1) / (r - 1) through expm1 and log1p, exact to the last
  // bits even for a ratio near 1; otherwise in large numbers.
  const double r = ratio.ToDouble();
  if (std::isfinite(r) && r > 0) {
    const double sum = std::expm1(static_cast<double>(terms) * std::log1p(r - 1)) / (r - 1);
    if (std::isfinite(sum)) return first * BigDouble(sum);
  }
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
