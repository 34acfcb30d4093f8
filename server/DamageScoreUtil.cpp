/*
 * Turns a damage into one sortable integer and back, with the exponent in the millions and the cut
 * mantissa below it.
 */
#include "server/DamageScoreUtil.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int64_t kMaxExponent = 2147;
constexpr int64_t kExponentUnit = 1'000'000;
constexpr double kMantissaUnit = 100'000.0;
}  // namespace

int64_t DamageScoreUtil::Compress(const engine::BigDouble& damage) {
  if (damage.IsNaN() || damage < engine::BigDouble(1.0)) return 0;
  // Infinity takes the highest score, 2,147,999,999, which no longer fits a 32-bit int.
  if (damage.IsInfinity()) return kMaxExponent * kExponentUnit + (kExponentUnit - 1);
  // 2.5e3 gives 250,000 + 3,000,000 = 3,250,000. A mantissa below 10 stays under 1,000,000, so it
  // cannot spill into the exponent.
  auto mantissa = static_cast<int64_t>(std::trunc(damage.Mantissa() * kMantissaUnit));
  return mantissa + std::min<int64_t>(damage.Exponent(), kMaxExponent) * kExponentUnit;
}

engine::BigDouble DamageScoreUtil::Decompress(int64_t score) {
  double mantissa = static_cast<double>(score % kExponentUnit) / kMantissaUnit;
  return engine::BigDouble(mantissa, score / kExponentUnit);
}

engine::BigDouble DamageScoreUtil::Decompress(int score) { return Decompress(static_cast<int64_t>(score)); }

engine::BigDouble DamageScoreUtil::Decompress(const engine::BigDouble& damage) { return Decompress(Compress(damage)); }
