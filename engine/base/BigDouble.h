#pragma once
// BigDouble: the large number of goods, damage and stats. A double mantissa in [1, 10) (or 0) times ten to a
// 64-bit exponent. Zero is stored with the lowest exponent, NaN and infinities with the highest, so the
// ordinary paths of add and compare need no special case for them.
//
// Sections: constants and construction · accessors · arithmetic (inline fast paths) · comparison ·
// rounding and conversion · text.
//
// Text form (what the goods wallet saves): zero "0"; a decimal exponent from -6 to 20 is written as a double
// in general format (plain digits for exponents -4 to 14, else "1.5E+17", "1E-06"); any other exponent as the
// mantissa, "E", "+" when not negative and the exponent ("1.5E+300", "2E-7"); "NaN", "Infinity",
// "-Infinity". The digits are the shortest that read back to the same mantissa, so text written and read
// back gives the same value exactly.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BigDouble {
 public:
  // ---- constants and construction ----
  static constexpr std::int64_t kMaxExponent = (std::int64_t{1} << 62) - 1;  // largest finite exponent
  static constexpr std::int64_t kMinExponent = -kMaxExponent;                // smallest finite exponent
  static constexpr std::int64_t kZeroExponent = INT64_MIN;                   // exponent of zero
  static constexpr std::int64_t kSpecialExponent = INT64_MAX;                // exponent of NaN and ±inf

  constexpr BigDouble() = default;                                 // zero
  BigDouble(double value);                                         // NOLINT: amounts are written as numbers
  BigDouble(float value) : BigDouble(static_cast<double>(value)) {}  // NOLINT
  template <std::integral T>
  BigDouble(T value) : BigDouble(static_cast<double>(value)) {}  // NOLINT; int64 beyond 2^53 rounds
  BigDouble(double mantissa, std::int64_t exponent);  // mantissa × 10^exponent, normalised (any mantissa)

  static BigDouble Zero() { return {}; }
  static BigDouble One() { return BigDouble(1.0); }
  static BigDouble PositiveInfinity();
  static BigDouble NegativeInfinity();
  static BigDouble NaN();
  static BigDouble Pow10(double exponent);  // 10^exponent for any real exponent; beyond the range ±inf or 0

  // ---- accessors ----
  double Mantissa() const { return mantissa_; }  // in [1, 10) with its sign, 0 for zero, or NaN/±inf
  std::int64_t Exponent() const {  // decimal exponent; 0 for zero and NaN/±inf
    return exponent_ == kZeroExponent || exponent_ == kSpecialExponent ? 0 : exponent_;
  }
  bool IsZero() const { return mantissa_ == 0.0; }
  bool IsFinite() const { return exponent_ != kSpecialExponent; }
  bool IsNaN() const { return std::isnan(mantissa_); }
  bool IsInfinity() const { return std::isinf(mantissa_); }
  bool IsNegative() const { return mantissa_ < 0.0; }

  // ---- arithmetic ----
  friend BigDouble operator+(const BigDouble& a, const BigDouble& b);
  friend BigDouble operator-(const BigDouble& a, const BigDouble& b) { return a + -b; }
  friend BigDouble operator*(const BigDouble& a, const BigDouble& b);
  friend BigDouble operator/(const BigDouble& a, const BigDouble& b);  // x/0 is ±inf, 0/0 NaN, as doubles do
  BigDouble operator-() const { return Raw(-mantissa_, exponent_); }
  BigDouble operator+() const { return *this; }
  BigDouble& operator+=(const BigDouble& b) { return *this = *this + b; }
  BigDouble& operator-=(const BigDouble& b) { return *this = *this - b; }
  BigDouble& operator*=(const BigDouble& b) { return *this = *this * b; }
  BigDouble& operator/=(const BigDouble& b) { return *this = *this / b; }

  BigDouble Abs() const { return Raw(std::fabs(mantissa_), exponent_); }
  BigDouble Pow(double power) const;  // as std::pow: a negative base needs a whole power, else NaN
  double Log10() const;               // log10 of the value; -inf for zero, NaN for negatives

  // ---- comparison (NaN compares unequal and unordered, as a double does) ----
  friend bool operator==(const BigDouble& a, const BigDouble& b) {
    return a.mantissa_ == b.mantissa_ && a.exponent_ == b.exponent_;
  }
  friend bool operator<(const BigDouble& a, const BigDouble& b);
  friend bool operator>(const BigDouble& a, const BigDouble& b) { return b < a; }
  friend bool operator<=(const BigDouble& a, const BigDouble& b) { return a < b || a == b; }
  friend bool operator>=(const BigDouble& a, const BigDouble& b) { return b <= a; }
  static const BigDouble& Min(const BigDouble& a, const BigDouble& b) { return b < a ? b : a; }
  static const BigDouble& Max(const BigDouble& a, const BigDouble& b) { return a < b ? b : a; }

  // ---- rounding and conversion ----
  BigDouble Floor() const;     // toward -inf
  BigDouble Ceiling() const;   // toward +inf
  BigDouble Round() const;     // nearest whole number, a half to the even neighbour
  BigDouble Truncate() const;  // toward zero
  double ToDouble() const;          // ±inf when a double cannot hold it, 0 below its range
  float ToFloat() const;            // finite values clamped to ±float max; NaN and ±inf kept
  std::int32_t ToInt() const;       // truncated toward zero, clamped to the int range; NaN gives 0
  std::int64_t ToInt64() const;     // truncated toward zero, clamped to the int64 range; NaN gives 0

  // ---- text ----
  std::string ToString() const;              // the text form above
  void AppendTo(std::string& out) const;     // the same, appended (no temporary string)
  std::string ToStringFixed(int decimals) const;  // fixed-point below 10^15 in magnitude, else ToString()
  static std::optional<BigDouble> Parse(std::string_view text);  // plain or exponent form; nullopt if bad

 private:
  static constexpr BigDouble Raw(double m, std::int64_t e) {
    BigDouble r;
    r.mantissa_ = m;
    r.exponent_ = e;
    return r;
  }
  static BigDouble Normalise(double m, std::int64_t e);  // any finite or special m, any e in the finite range
  static BigDouble MultiplySlow(const BigDouble& a, const BigDouble& b);
  static BigDouble DivideSlow(const BigDouble& a, const BigDouble& b);
  static const double kNegPow10[18];  // 10^-i for i = 0..17: aligns the smaller addend

  double mantissa_ = 0.0;
  std::int64_t exponent_ = kZeroExponent;
};

// ---- inline fast paths ----

inline BigDouble operator+(const BigDouble& x, const BigDouble& y) {
  const BigDouble& a = x.exponent_ >= y.exponent_ ? x : y;  // the larger exponent; NaN/±inf win
  const BigDouble& b = x.exponent_ >= y.exponent_ ? y : x;
  if (a.exponent_ == BigDouble::kSpecialExponent) {
    return BigDouble::Raw(b.exponent_ == BigDouble::kSpecialExponent ? a.mantissa_ + b.mantissa_ : a.mantissa_,
                          BigDouble::kSpecialExponent);
  }
  // Unsigned difference: zero's exponent is the lowest int64, so a signed one could overflow.
  const std::uint64_t diff = static_cast<std::uint64_t>(a.exponent_) - static_cast<std::uint64_t>(b.exponent_);
  if (diff > 17) return a;  // b is below a's last digit (also when b is zero)
  const double m = a.mantissa_ + b.mantissa_ * BigDouble::kNegPow10[diff];
  const double am = std::fabs(m);
  if (am >= 1.0 && am < 10.0) return BigDouble::Raw(m, a.exponent_);
  if (am >= 10.0 && a.exponent_ < BigDouble::kMaxExponent) return BigDouble::Raw(m / 10.0, a.exponent_ + 1);
  if (a.exponent_ == BigDouble::kZeroExponent) return {};  // both zero
  return BigDouble::Normalise(m, a.exponent_);              // cancellation or overflow of the exponent
}

inline BigDouble operator*(const BigDouble& a, const BigDouble& b) {
  std::int64_t e;
  const bool overflow = __builtin_add_overflow(a.exponent_, b.exponent_, &e);
  // Zero and NaN/±inf carry exponents that push the sum out of the finite range, so one test catches them.
  if (overflow || e >= BigDouble::kMaxExponent || e < BigDouble::kMinExponent) return BigDouble::MultiplySlow(a, b);
  // Branch-free renormalisation: products of mantissas carry past 10 about half the time. Dividing by 1 is
  // exact, dividing by 10 rounds once, so whole numbers keep their digits (3 × 4 is 12, not 12.000000000000002).
  const double m = a.mantissa_ * b.mantissa_;
  const bool carry = std::fabs(m) >= 10.0;
  return BigDouble::Raw(m / (carry ? 10.0 : 1.0), e + carry);
}

inline BigDouble operator/(const BigDouble& a, const BigDouble& b) {
  std::int64_t e;
  const bool overflow = __builtin_sub_overflow(a.exponent_, b.exponent_, &e);
  // As for the product: zero and NaN/±inf operands land outside the finite range.
  if (overflow || e > BigDouble::kMaxExponent || e <= BigDouble::kMinExponent) return BigDouble::DivideSlow(a, b);
  const double m = a.mantissa_ / b.mantissa_;
  const bool borrow = std::fabs(m) < 1.0;
  return BigDouble::Raw(m * (borrow ? 10.0 : 1.0), e - borrow);
}

inline bool operator<(const BigDouble& a, const BigDouble& b) {
  if (a.exponent_ == b.exponent_) return a.mantissa_ < b.mantissa_;
  const bool aNegative = a.mantissa_ < 0.0;
  // Different signs: the mantissas decide (zero, with the lowest exponent, counts with the positives).
  if (aNegative != (b.mantissa_ < 0.0)) return a.mantissa_ < b.mantissa_;
  // Same sign: the exponents decide, reversed for negatives; NaN (highest exponent) is unordered.
  return ((a.exponent_ < b.exponent_) != aNegative) && !std::isnan(a.mantissa_) && !std::isnan(b.mantissa_);
}

}  // namespace engine

// Game code writes BigDouble unqualified.
using engine::BigDouble;
