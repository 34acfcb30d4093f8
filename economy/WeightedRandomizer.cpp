#include "economy/WeightedRandomizer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

std::shared_ptr<IRandomizationProvider> DefaultRandomizationProvider::Default() {
  return std::make_shared<DefaultRandomizationProvider>();
}

double DefaultRandomizationProvider::NextRandomValue() {
  return static_cast<double>(engine::Random::Global().Value());
}

namespace weighted_detail {
namespace {

// A non-negative decimal m / 10^scale, scale 0..28, as a 28-digit decimal type would hold it.
struct Decimal {
  __int128 m = 0;
  int scale = 0;
  bool infinite = false;  // beyond the decimal range: the bound saturates
};

constexpr int kMaxScale = 28;
// 10^37. Two mantissas below it sum to less than 2 * 10^37, which still fits a signed 128-bit
// integer.
const __int128 kMantissaLimit = [] {
  __int128 v = 1;
  for (int i = 0; i < 37; ++i) v *= 10;
  return v;
}();

__int128 Pow10(int n) {
  __int128 v = 1;
  for (int i = 0; i < n; ++i) v *= 10;
  return v;
}

// Divides by 10^n, rounding half to even.
__int128 DivRound(__int128 m, int n) {
  const __int128 d = Pow10(n);
  __int128 q = m / d;
  const __int128 r = m % d;
  // A half goes to the even neighbour: 25 by 10 gives 2, 35 by 10 gives 4.
  if (r * 2 > d || (r * 2 == d && (q % 2) != 0)) ++q;
  return q;
}

void Trim(Decimal& v) {
  // Zero ends at scale 0, since its remainder is always 0.
  while (v.scale > 0 && v.m % 10 == 0) {
    v.m /= 10;
    --v.scale;
  }
}

// The double rounded to 15 significant digits.
Decimal FromDouble(double w) {
  Decimal v;
  if (!std::isfinite(w)) {
    v.infinite = true;
    return v;
  }
  if (w == 0.0) return v;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", w);  // d.dddddddddddddde±X: 15 significant digits
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    // Skips the point and also a sign, so the weight must not be negative.
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  const int exponent = std::atoi(p + 1);
  for (char c : digits) v.m = v.m * 10 + (c - '0');
  // For 0.1 the digits are 1 and fourteen zeros with exponent -1, so the scale is 15; Trim reduces
  // that to 1 at scale 1.
  v.scale = 14 - exponent;
  if (v.scale > kMaxScale) {
    v.m = DivRound(v.m, v.scale - kMaxScale);
    v.scale = kMaxScale;
  } else if (v.scale < 0) {
    if (-v.scale > 22) {  // 10^15 * 10^23 leaves no room to add
      v.infinite = true;
      return v;
    }
    v.m *= Pow10(-v.scale);
    v.scale = 0;
  }
  Trim(v);
  return v;
}

Decimal Add(Decimal a, Decimal b) {
  if (a.infinite || b.infinite) return Decimal{0, 0, true};
  if (a.scale < b.scale) std::swap(a, b);  // a has the finer scale
  // Align to a's scale; where b would not fit there, give up a's finest digits instead.
  int scale = a.scale;
  while (scale > b.scale && b.m > kMantissaLimit / Pow10(scale - b.scale)) --scale;
  Decimal sum;
  sum.scale = scale;
  // 0.25 + 0.5 is 25 at scale 2 plus 5 * 10, giving 75 at scale 2.
  sum.m = DivRound(a.m, a.scale - scale) + b.m * Pow10(scale - b.scale);
  if (sum.m >= kMantissaLimit) {
    // With no fraction digit left to give up, the total saturates.
    if (sum.scale == 0) return Decimal{0, 0, true};
    sum.m = DivRound(sum.m, 1);
    --sum.scale;
  }
  Trim(sum);
  return sum;
}

double ToDouble(const Decimal& v) {
  if (v.infinite) return std::numeric_limits<double>::infinity();
  std::string text;
  __int128 m = v.m;
  // Runs at least once, so zero gives the digit 0. A mantissa of 3 at scale 1 becomes "3e-1".
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m != 0);
  text += "e-" + std::to_string(v.scale);
  return std::strtod(text.c_str(), nullptr);  // correctly rounded
}

}  // namespace

std::vector<double> CumulativeBounds(const std::vector<double>& weights) {
  std::vector<Decimal> running;
  running.reserve(weights.size());
  Decimal total;
  for (double w : weights) {
    total = Add(total, FromDouble(w));
    running.push_back(total);
  }
  // Also true for an empty list. An infinite total carries mantissa 0 too, hence the separate
  // test.
  if (!total.infinite && total.m == 0) throw WeightedRandomizerError(kAllZero);
  std::vector<double> bounds;
  bounds.reserve(running.size());
  for (const Decimal& d : running) bounds.push_back(ToDouble(d));
  return bounds;
}

void WarnAboveTotal(double value, double total) {
  // std::to_string prints six decimals, so values differing only beyond that look equal in the
  // log.
  engine::Log::Warning("WeightedRandomizer: draw " + std::to_string(value) + " above the total " +
                       std::to_string(total) + ", the highest entry taken");
}

}  // namespace weighted_detail
