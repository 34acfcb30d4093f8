// BigDouble: normalisation, the slow paths of arithmetic, rounding, conversion and text.
//
// Sections: powers of ten · construction and normalisation · slow arithmetic · pow and log ·
// rounding · conversion · text out · text in.

#include "engine/base/BigDouble.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <limits>

#include "engine/base/NumberDigits.h"

namespace engine {

// ---- powers of ten ----

namespace {

// Written as literals so each entry is the correctly rounded power (exact up to 10^22).
constexpr double kPow10[309] = {
1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29,
1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39,
1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49,
1e50, 1e51, 1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59,
1e60, 1e61, 1e62, 1e63, 1e64, 1e65, 1e66, 1e67, 1e68, 1e69,
1e70, 1e71, 1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79,
1e80, 1e81, 1e82, 1e83, 1e84, 1e85, 1e86, 1e87, 1e88, 1e89,
1e90, 1e91, 1e92, 1e93, 1e94, 1e95, 1e96, 1e97, 1e98, 1e99,
1e100, 1e101, 1e102, 1e103, 1e104, 1e105, 1e106, 1e107, 1e108, 1e109,
1e110, 1e111, 1e112, 1e113, 1e114, 1e115, 1e116, 1e117, 1e118, 1e119,
1e120, 1e121, 1e122, 1e123, 1e124, 1e125, 1e126, 1e127, 1e128, 1e129,
1e130, 1e131, 1e132, 1e133, 1e134, 1e135, 1e136, 1e137, 1e138, 1e139,
1e140, 1e141, 1e142, 1e143, 1e144, 1e145, 1e146, 1e147, 1e148, 1e149,
1e150, 1e151, 1e152, 1e153, 1e154, 1e155, 1e156, 1e157, 1e158, 1e159,
1e160, 1e161, 1e162, 1e163, 1e164, 1e165, 1e166, 1e167, 1e168, 1e169,
1e170, 1e171, 1e172, 1e173, 1e174, 1e175, 1e176, 1e177, 1e178, 1e179,
1e180, 1e181, 1e182, 1e183, 1e184, 1e185, 1e186, 1e187, 1e188, 1e189,
1e190, 1e191, 1e192, 1e193, 1e194, 1e195, 1e196, 1e197, 1e198, 1e199,
1e200, 1e201, 1e202, 1e203, 1e204, 1e205, 1e206, 1e207, 1e208, 1e209,
1e210, 1e211, 1e212, 1e213, 1e214, 1e215, 1e216, 1e217, 1e218, 1e219,
1e220, 1e221, 1e222, 1e223, 1e224, 1e225, 1e226, 1e227, 1e228, 1e229,
1e230, 1e231, 1e232, 1e233, 1e234, 1e235, 1e236, 1e237, 1e238, 1e239,
1e240, 1e241, 1e242, 1e243, 1e244, 1e245, 1e246, 1e247, 1e248, 1e249,
1e250, 1e251, 1e252, 1e253, 1e254, 1e255, 1e256, 1e257, 1e258, 1e259,
1e260, 1e261, 1e262, 1e263, 1e264, 1e265, 1e266, 1e267, 1e268, 1e269,
1e270, 1e271, 1e272, 1e273, 1e274, 1e275, 1e276, 1e277, 1e278, 1e279,
1e280, 1e281, 1e282, 1e283, 1e284, 1e285, 1e286, 1e287, 1e288, 1e289,
1e290, 1e291, 1e292, 1e293, 1e294, 1e295, 1e296, 1e297, 1e298, 1e299,
1e300, 1e301, 1e302, 1e303, 1e304, 1e305, 1e306, 1e307, 1e308
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// x × 10^k; a power beyond the table is applied in two steps (only reached near the double's limits).
double ScaleByPow10(double x, std::int64_t k) {
  if (k >= 0) {
    if (k <= 308) return x * kPow10[k];
    if (k > 616) return x * kInf;
    return x * kPow10[308] * kPow10[k - 308];
  }
  const std::int64_t n = -k;
  if (n <= 308) return x / kPow10[n];
  if (n > 616) return x * 0.0;
  return x / kPow10[n - 308] / kPow10[308];
}

}  // namespace

const double BigDouble::kNegPow10[18] = {1e0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,
                                         1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17};

// ---- construction and normalisation ----

BigDouble::BigDouble(double value) {
  if (value == 0.0) return;  // also -0: one zero only
  if (!std::isfinite(value)) {
    mantissa_ = value;
    exponent_ = kSpecialExponent;
    return;
  }
  // The binary exponent gives the decimal one to within one; one division then places the mantissa, so
  // whole numbers below 10^22 get the correctly rounded mantissa (and print as their own digits).
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);
  std::int64_t e = static_cast<std::int64_t>(std::floor((binaryExponent - 1) * 0.30102999566398120));
  double m = ScaleByPow10(value, -e);
  if (std::fabs(m) >= 10.0) {
    ++e;
    m = ScaleByPow10(value, -e);
    if (std::fabs(m) < 1.0) m = std::copysign(1.0, m);  // the value sits on a rounding edge of 10^e
  } else if (std::fabs(m) < 1.0) {
    --e;
    m = ScaleByPow10(value, -e);
    if (std::fabs(m) >= 10.0) m = std::copysign(std::nextafter(10.0, 0.0), m);
  }
  mantissa_ = m;
  exponent_ = e;
}

BigDouble::BigDouble(double mantissa, std::int64_t exponent) { *this = Normalise(mantissa, exponent); }

BigDouble BigDouble::Normalise(double m, std::int64_t e) {
  if (m == 0.0) return {};
  if (!std::isfinite(m)) return Raw(m, kSpecialExponent);
  const BigDouble t(m);
  std::int64_t sum;
  if (__builtin_add_overflow(e, t.exponent_, &sum)) sum = e > 0 ? INT64_MAX : INT64_MIN;
  if (sum > kMaxExponent) return Raw(std::copysign(kInf, m), kSpecialExponent);
  if (sum < kMinExponent) return {};
  return Raw(t.mantissa_, sum);
}

BigDouble BigDouble::PositiveInfinity() { return Raw(kInf, kSpecialExponent); }
BigDouble BigDouble::NegativeInfinity() { return Raw(-kInf, kSpecialExponent); }
BigDouble BigDouble::NaN() { return Raw(kNaN, kSpecialExponent); }

// ---- slow arithmetic ----

BigDouble BigDouble::MultiplySlow(const BigDouble& a, const BigDouble& b) {
  if (a.IsNaN() || b.IsNaN()) return NaN();
  if (a.IsZero() || b.IsZero()) return a.IsInfinity() || b.IsInfinity() ? NaN() : BigDouble();
  if (!a.IsFinite() || !b.IsFinite()) return Raw(a.mantissa_ * b.mantissa_ > 0 ? kInf : -kInf, kSpecialExponent);
  return Normalise(a.mantissa_ * b.mantissa_, a.exponent_ + b.exponent_);  // finite exponents cannot overflow
}

BigDouble BigDouble::DivideSlow(const BigDouble& a, const BigDouble& b) {
  if (a.IsNaN() || b.IsNaN()) return NaN();
  if (b.IsZero()) return a.IsZero() ? NaN() : Raw(std::copysign(kInf, a.mantissa_), kSpecialExponent);
  if (a.IsZero()) return {};
  if (!a.IsFinite()) return b.IsFinite() ? Raw(a.mantissa_ / b.mantissa_, kSpecialExponent) : NaN();
  if (!b.IsFinite()) return {};
  return Normalise(a.mantissa_ / b.mantissa_, a.exponent_ - b.exponent_);
}

// ---- pow and log ----

BigDouble BigDouble::Pow10(double exponent) {
  if (std::isnan(exponent)) return NaN();
  if (exponent > static_cast<double>(kMaxExponent)) return PositiveInfinity();
  if (exponent < static_cast<double>(kMinExponent)) return {};
  const double whole = std::floor(exponent);
  const double fraction = exponent - whole;
  return Normalise(fraction == 0.0 ? 1.0 : std::pow(10.0, fraction), static_cast<std::int64_t>(whole));
}

BigDouble BigDouble::Pow(double power) const {
  if (power == 0.0) return One();
  if (IsNaN() || std::isnan(power)) return NaN();
  if (IsZero() || !IsFinite()) return BigDouble(std::pow(mantissa_, power));
  const bool wholePower = std::floor(power) == power;
  if (mantissa_ < 0.0 && !wholePower) return NaN();
  const bool negative = mantissa_ < 0.0 && wholePower && std::fmod(power, 2.0) != 0.0;
  const double m = std::fabs(mantissa_);
  // x^p = m^p × 10^(e·p); e·p is split into a whole and a fractional part without losing its low bits.
  const double ep = power * static_cast<double>(exponent_);
  const double epLow = std::fma(power, static_cast<double>(exponent_), -ep);
  double mp;
  double whole = std::floor(ep);
  double fraction = (ep - whole) + epLow;
  if (std::fabs(power) < 300.0) {
    mp = std::pow(m, power);  // m < 10, so this stays inside the double's range
  } else {
    const double lp = power * std::log10(m);
    const double lw = std::floor(lp);
    whole += lw;
    fraction += lp - lw;
    mp = 1.0;
  }
  const double fw = std::floor(fraction);
  whole += fw;
  fraction -= fw;
  if (whole > static_cast<double>(kMaxExponent)) return negative ? NegativeInfinity() : PositiveInfinity();
  if (whole < static_cast<double>(kMinExponent)) return {};
  const double scaled = fraction == 0.0 ? mp : mp * std::pow(10.0, fraction);
  return Normalise(negative ? -scaled : scaled, static_cast<std::int64_t>(whole));
}

double BigDouble::Log10() const {
  if (IsZero()) return -kInf;
  if (IsNaN() || mantissa_ < 0.0) return kNaN;
  if (!IsFinite()) return kInf;
  return static_cast<double>(exponent_) + std::log10(mantissa_);
}

// ---- rounding ----

namespace {
enum class RoundMode { Floor, Ceiling, Nearest, Truncate };
}  // namespace

static BigDouble RoundTo(const BigDouble& x, RoundMode mode) {
  if (!x.IsFinite() || x.IsZero()) return x;
  const std::int64_t e = x.Exponent();
  if (e >= 15) return x;  // the mantissa holds no digit below the units
  const double m = x.Mantissa();
  if (e < -1) {  // |x| < 0.1
    if (mode == RoundMode::Floor && m < 0.0) return BigDouble(-1.0);
    if (mode == RoundMode::Ceiling && m > 0.0) return BigDouble(1.0);
    return {};
  }
  const double d = ScaleByPow10(m, e);
  // Scaling by 10^e may move d by about an ulp; a whole number or a half that close is taken as exact, so
  // BigDouble(2.5) rounds to 2 and a stored 7 floors to 7 whatever the last bit of the mantissa.
  const double tolerance = e == 0 ? 0.0 : std::fabs(d) * 0x1p-52;
  const double nearest = std::nearbyint(d);
  if (std::fabs(d - nearest) <= tolerance) return BigDouble(nearest);
  switch (mode) {
    case RoundMode::Floor: return BigDouble(std::floor(d));
    case RoundMode::Ceiling: return BigDouble(std::ceil(d));
    case RoundMode::Truncate: return BigDouble(std::trunc(d));
    case RoundMode::Nearest: {
      const double low = std::floor(d);
      if (std::fabs(d - (low + 0.5)) <= tolerance) return BigDouble(std::fmod(low, 2.0) == 0.0 ? low : low + 1.0);
      return BigDouble(nearest);
    }
  }
  return x;
}

BigDouble BigDouble::Floor() const { return RoundTo(*this, RoundMode::Floor); }
BigDouble BigDouble::Ceiling() const { return RoundTo(*this, RoundMode::Ceiling); }
BigDouble BigDouble::Round() const { return RoundTo(*this, RoundMode::Nearest); }
BigDouble BigDouble::Truncate() const { return RoundTo(*this, RoundMode::Truncate); }

// ---- conversion ----

double BigDouble::ToDouble() const {
  if (exponent_ == kSpecialExponent) return mantissa_;
  if (exponent_ == kZeroExponent) return 0.0;
  if (exponent_ > 308) return std::copysign(kInf, mantissa_);
  if (exponent_ < -330) return std::copysign(0.0, mantissa_);
  const double p = ScaleByPow10(mantissa_, exponent_);
  if (exponent_ == 0 || exponent_ < -22 || exponent_ > 22) return p;
  // The product may miss the double the mantissa was made from by an ulp. Several doubles can share one
  // mantissa; take the whole number among them if there is one, else one that maps back to the mantissa.
  const auto mapsBack = [this](double c) {
    return exponent_ > 0 ? c / kPow10[exponent_] == mantissa_ : c * kPow10[-exponent_] == mantissa_;
  };
  const double whole = std::nearbyint(p);
  if (whole != p && std::fabs(p) < 0x1p53 && mapsBack(whole)) return whole;
  if (mapsBack(p)) return p;
  for (const double c : {std::nextafter(p, kInf), std::nextafter(p, -kInf)})
    if (mapsBack(c)) return c;
  return p;
}

float BigDouble::ToFloat() const {
  if (!IsFinite()) return static_cast<float>(mantissa_);
  const double d = ToDouble();
  if (std::fabs(d) > static_cast<double>(FLT_MAX)) return std::copysign(FLT_MAX, static_cast<float>(mantissa_));
  return static_cast<float>(d);
}

std::int64_t BigDouble::ToInt64() const {
  if (IsNaN()) return 0;
  const double d = std::trunc(ToDouble());  // ±inf for exponents beyond a double, clamped below
  if (d >= 0x1p63) return INT64_MAX;
  if (d <= -0x1p63) return INT64_MIN;
  return static_cast<std::int64_t>(d);
}

std::int32_t BigDouble::ToInt() const {
  if (IsNaN()) return 0;
  const double d = std::trunc(ToDouble());
  if (d >= 2147483647.0) return INT32_MAX;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(d);
}

// ---- text out ----

namespace {


}  // namespace

void BigDouble::AppendTo(std::string& out) const {
  if (IsNaN()) {
    out += "NaN";
    return;
  }
  if (IsInfinity()) {
    out += mantissa_ > 0 ? "Infinity" : "-Infinity";
    return;
  }
  if (IsZero()) {
    out += '0';
    return;
  }
  // Shortest digits of the mantissa, "d.ddde+00"; the exponent is 0 because the mantissa lies in [1, 10).
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(mantissa_), std::chars_format::scientific);
  const char* ePos = std::find(buf, r.ptr, 'e');
  char digits[20];
  int count = 0;
  for (const char* p = buf; p != ePos; ++p)
    if (*p != '.') digits[count++] = *p;
  int digitExponent = 0;
  std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), r.ptr, digitExponent);
  const std::int64_t e = exponent_ + digitExponent;
  if (mantissa_ < 0) out += '-';
  // Plain digits as a double prints in general format; inside the double's own range the exponent has two
  // digits at least ("1E-06"), beyond it none.
  AppendSignificantDigits(out, digits, count, e, 15, e >= -6 && e <= 20 ? 2 : 1);
}

std::string BigDouble::ToString() const {
  std::string out;
  AppendTo(out);
  return out;
}

std::string BigDouble::ToStringFixed(int decimals) const {
  std::string out;
  if (IsFinite() && (IsZero() || exponent_ < 15)) {
    AppendFixed(out, ToDouble(), decimals);
  } else {
    AppendTo(out);
  }
  return out;
}

// ---- text in ----

std::optional<BigDouble> BigDouble::Parse(std::string_view text) {
  if (text == "NaN") return NaN();
  if (text == "Infinity" || text == "+Infinity") return PositiveInfinity();
  if (text == "-Infinity") return NegativeInfinity();
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Significant digits go to a buffer "d.ddd" read by from_chars; the decimal point's place becomes the
  // exponent, so an amount of any size reads without passing through a double.
  constexpr int kMaxDigits = 40;  // further digits cannot change a double mantissa
  char buf[kMaxDigits + 2];
  int count = 0;
  std::int64_t pointShift = -1;  // exponent of the first significant digit, relative to the digits seen
  bool anyDigit = false;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (seenPoint) return std::nullopt;
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    anyDigit = true;
    if (count == 0 && c == '0') {
      if (seenPoint) --pointShift;  // leading zeros after the point lower the exponent
      continue;
    }
    if (!seenPoint) ++pointShift;
    if (count < kMaxDigits) {
      buf[count == 0 ? 0 : count + 1] = c;
      ++count;
    }
  }
  if (!anyDigit) return std::nullopt;
  std::int64_t exponentText = 0;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    ++i;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c < '0' || c > '9') return std::nullopt;
      // Beyond the type's range: cannot be held, so the text does not parse.
      if (exponentText > (kMaxExponent - (c - '0')) / 10) {
        if (count == 0) continue;  // zero stays zero for any exponent
        return std::nullopt;
      }
      exponentText = exponentText * 10 + (c - '0');
    }
    if (exponentNegative) exponentText = -exponentText;
  }
  if (count == 0) return BigDouble();
  buf[1] = '.';
  double m = 0.0;
  const int length = count == 1 ? 1 : count + 1;
  std::from_chars(buf, buf + length, m);
  std::int64_t e = exponentText + pointShift;  // both well inside int64
  if (m >= 10.0) {  // forty nines round up
    m /= 10.0;
    ++e;
  }
  if (e > kMaxExponent || e < kMinExponent) return std::nullopt;
  return Raw(negative ? -m : m, e);
}

}  // namespace engine
