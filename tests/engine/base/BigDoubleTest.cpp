/*
 * Tests a decimal floating-point number kept as a double mantissa and a 64-bit exponent, which
 * reaches far beyond the range of double. Most tests are tables of inputs and expected parts,
 * checked either through ExpectNear, which allows a small mantissa error, or through exact
 * equality. They cover normalising, arithmetic, comparison, rounding, conversion, powers and text.
 * The last test joins writing and parsing by requiring that every value survives the trip through
 * text unchanged.
 */
#include "engine/base/BigDouble.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The parts need not be normalised: the constructor does that, so tests can pass values such as
// 123 with exponent 5.
BigDouble Big(double mantissa, std::int64_t exponent) { return BigDouble(mantissa, exponent); }

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure it
// returns NaN, which equals nothing, so a caller's equality check fails as well.
BigDouble Parsed(const char* text) {
  const auto v = BigDouble::Parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v.value_or(BigDouble::NaN());
}

// Mantissa within a few ulps and the same exponent.
void ExpectNear(const BigDouble& actual, double mantissa, std::int64_t exponent, const char* what) {
  // The exponent must match exactly, so a result left as 10 instead of 1 with the next exponent
  // fails even though its value is right.
  EXPECT_EQ(actual.Exponent(), exponent) << what << " = " << actual.ToString();
  // The tolerance is relative: a mantissa of 5 may be off by 2e-14. The tiny added term keeps the
  // bound above zero when the mantissa is 0.
  EXPECT_NEAR(actual.Mantissa(), mantissa, 4e-15 * std::fabs(mantissa) + 1e-300) << what << " = " << actual.ToString();
}

// A finite nonzero value has a mantissa from 1 up to but not including 10, with the sign on the
// mantissa. So 123e5 becomes 1.23 with exponent 7, and -0.05 becomes -5 with exponent -2.
TEST(BigDouble, NormalisesDoublesAndParts) {
  struct Case {
    BigDouble value;
    double mantissa;
    std::int64_t exponent;
    const char* what;
  } cases[] = {
      {BigDouble(1.0), 1.0, 0, "1"},
      {BigDouble(12345), 1.2345, 4, "12345"},
      {BigDouble(-0.05), -5.0, -2, "-0.05"},
      {BigDouble(999.0), 9.99, 2, "999"},
      {BigDouble(1000.0), 1.0, 3, "1000"},
      {BigDouble(1e308), 1.0, 308, "1e308"},
      {BigDouble(5e-324), 4.9406564584124654, -324, "smallest denormal"},
      {BigDouble(std::int64_t{INT64_MAX}), 9.223372036854775807, 18, "int64 max"},
      {BigDouble(2.5f), 2.5, 0, "float"},
      {Big(123.0, 5), 1.23, 7, "123e5"},
      {Big(0.05, 10), 5.0, 8, "0.05e10"},
      {Big(-9.9999, -3), -9.9999, -3, "-9.9999e-3"},
      {Big(10.0, 12000000000), 1.0, 12000000001, "10e12000000000"},
  };
  for (const auto& c : cases) ExpectNear(c.value, c.mantissa, c.exponent, c.what);
  // Zero has one form whatever exponent it was given, so plain equality works and the 77 is
  // dropped.
  EXPECT_TRUE(Big(0.0, 77).IsZero());
  EXPECT_EQ(Big(0.0, 77), BigDouble());
  EXPECT_EQ(BigDouble(-0.0), BigDouble());
  // Normalising 50 moves one step up to 5 with an exponent past the limit, hence infinity. In the
  // same way 0.5 moves one step down, below the smallest exponent, and becomes zero.
  EXPECT_TRUE(Big(50.0, BigDouble::kMaxExponent).IsInfinity()) << "past the largest exponent";
  EXPECT_TRUE(Big(0.5, BigDouble::kMinExponent).IsZero()) << "below the smallest exponent";
}

TEST(BigDouble, WholeNumbersGetTheirOwnDigits) {
  // Mantissas of whole numbers are the correctly rounded quotient, so they print and convert back exactly.
  for (double n : {7.0, 12.0, 1234567.0, 999999999999999.0, 123456789012345.0, 100000.0, 5.0e14 + 3.0}) {
    const BigDouble b(n);
    EXPECT_EQ(b.ToDouble(), n) << n;
    // Floor catches a value that lands just under the whole number: 1234567 read back slightly low
    // would floor to 1234566.
    EXPECT_EQ(b.Floor().ToDouble(), n) << n;
  }
  EXPECT_EQ((BigDouble(3) * BigDouble(4)).ToString(), "12");
  EXPECT_EQ((BigDouble(2) * BigDouble(5)).ToString(), "10");
  EXPECT_EQ((BigDouble(100) + BigDouble(150)).ToString(), "250");
  EXPECT_EQ((BigDouble(250) - BigDouble(100)).ToString(), "150");
}

// Results have to be normalised again after the mantissas are combined. For 5e4000000000000 *
// 4e-10 the product 20 becomes 2 and the exponent goes up by one to 3999999999991; 9e99 + 2e99
// carries to 1.1e100. When exponents are far apart, as in 1e500 + 1, the smaller term is lost in
// the precision of the larger.
TEST(BigDouble, ArithmeticAcrossExponents) {
  struct Case {
    BigDouble value;
    double mantissa;
    std::int64_t exponent;
    const char* what;
  } cases[] = {
      {Big(1, 300) * Big(1, 300), 1.0, 600, "1e300 * 1e300"},
      {Big(5, 4000000000000) * Big(4, -10), 2.0, 3999999999991, "huge * tiny"},
      {Big(-3, 7) * BigDouble(4), -1.2, 8, "negative product"},
      {Big(1, -300) / Big(1, 300), 1.0, -600, "1e-300 / 1e300"},
      {BigDouble(1) / BigDouble(3), 3.3333333333333333, -1, "1 / 3"},
      {BigDouble(-8) / BigDouble(2), -4.0, 0, "-8 / 2"},
      {Big(1, 500) + BigDouble(1), 1.0, 500, "1e500 + 1"},
      {BigDouble(1) + Big(1, -20), 1.0, 0, "1 + 1e-20"},
      {Big(9, 99) + Big(2, 99), 1.1, 100, "carry to the next exponent"},
      {Big(1.5, 40) + Big(5, 23), 1.5000000000000000005, 40, "17 digits apart"},
      {Big(1.5, 1000) - Big(5, 999), 1.0, 1000, "cancellation at 1e1000"},
      {BigDouble(-5) + BigDouble(3), -2.0, 0, "mixed signs"},
      {BigDouble() + Big(4, -400), 4.0, -400, "zero + tiny"},
      {Big(4, -400) + BigDouble(), 4.0, -400, "tiny + zero"},
      {-Big(2, 50), -2.0, 50, "negation"},
      {Big(-2, 50).Abs(), 2.0, 50, "abs"},
  };
  for (const auto& c : cases) ExpectNear(c.value, c.mantissa, c.exponent, c.what);
  // Cancellation keeps what the mantissas hold: 1.0000001 has 16 good digits, the difference about 9.
  EXPECT_NEAR((BigDouble(1.0000001) - BigDouble(1)).ToDouble(), 1e-7, 1e-16);
  EXPECT_NEAR((Big(1, 1000) - Big(9, 999)).Log10(), 999.0, 1e-14);
  // The result is about 10^1305.65, too large for a double, so it is compared through its
  // logarithm.
  EXPECT_NEAR(Big(1.5, 2).Pow(600).Log10(), 600 * std::log10(150.0), 1e-9);
  EXPECT_TRUE((Big(1.5, 10) - Big(1.5, 10)).IsZero());
  // Full cancellation must give the ordinary zero, with no trace of the old exponent 10.
  EXPECT_EQ(Big(1.5, 10) - Big(1.5, 10), BigDouble());
  EXPECT_TRUE((BigDouble() * Big(3, 400)).IsZero());
  EXPECT_TRUE((BigDouble() / Big(3, -400)).IsZero());
  BigDouble accumulated;
  for (int i = 0; i < 10; ++i) accumulated += BigDouble(0.1);
  EXPECT_NEAR(accumulated.ToDouble(), 1.0, 1e-15);
}

// Infinity and NaN follow the rules of double: a nonzero number over zero is infinite with the
// sign of the number, while 0/0, infinity minus infinity and infinity times zero are NaN.
TEST(BigDouble, SpecialValuesOnlyWhereTheOperationMakesThem) {
  EXPECT_EQ((BigDouble(5) / BigDouble()).ToString(), "Infinity");
  EXPECT_EQ((BigDouble(-5) / BigDouble()).ToString(), "-Infinity");
  EXPECT_TRUE((BigDouble() / BigDouble()).IsNaN());
  EXPECT_TRUE((BigDouble::PositiveInfinity() - BigDouble::PositiveInfinity()).IsNaN());
  EXPECT_TRUE((BigDouble::PositiveInfinity() * BigDouble()).IsNaN());
  EXPECT_TRUE((BigDouble::PositiveInfinity() - Big(1, 1000)).IsInfinity()) << "damage on an endless boss";
  EXPECT_TRUE((Big(1, 1000) + BigDouble::NegativeInfinity()).IsNegative());
  EXPECT_TRUE((BigDouble::PositiveInfinity() * BigDouble(-2)).IsNegative());
  EXPECT_TRUE((BigDouble(3) / BigDouble::PositiveInfinity()).IsZero());
  EXPECT_TRUE((BigDouble::NaN() + BigDouble(1)).IsNaN());
  EXPECT_TRUE((BigDouble(1) * BigDouble::NaN()).IsNaN());
  // Exponent overflow of a product is an overflow, as for a double; underflow gives zero.
  EXPECT_TRUE((Big(9, BigDouble::kMaxExponent) * BigDouble(10)).IsInfinity());
  // Addition can overflow too: 9 + 9 = 18 needs one more exponent step than the type allows.
  EXPECT_TRUE((Big(9, BigDouble::kMaxExponent) + Big(9, BigDouble::kMaxExponent)).IsInfinity());
  EXPECT_TRUE((Big(1, BigDouble::kMinExponent) / BigDouble(10)).IsZero());
  // Adding or subtracting two extreme exponents must end in infinity or zero, not in an exponent
  // that has wrapped to the other sign.
  EXPECT_TRUE((Big(1, BigDouble::kMaxExponent) * Big(1, BigDouble::kMaxExponent)).IsInfinity());
  EXPECT_TRUE((Big(1, BigDouble::kMinExponent) * Big(1, BigDouble::kMinExponent)).IsZero());
  EXPECT_TRUE((Big(1, BigDouble::kMaxExponent) / Big(1, BigDouble::kMinExponent)).IsInfinity());
  // Ordinary operations on large and small finite values stay finite.
  EXPECT_TRUE((Big(1, 1000000) * Big(1, 1000000) / Big(1, 3)).IsFinite());
}

// The rows include the traps of comparing by parts. Among negatives the larger exponent is the
// smaller value, so -1e500 comes before -999. Zero sits between -5e-300 and 1e-400, and 10 beats
// 9.99 although its mantissa is only 1.
TEST(BigDouble, ComparesAcrossSignsAndExponents) {
  // Each row is ascending: every earlier value is less than every later one.
  const BigDouble ascending[] = {
      BigDouble::NegativeInfinity(), Big(-1, 500), Big(-9.99, 2), BigDouble(-1), Big(-5, -300), BigDouble(),
      Big(1, -400), Big(5, -300), BigDouble(0.5), BigDouble(1), BigDouble(9.99), BigDouble(10), Big(1, 308),
      Big(1, 309), Big(2, 12000000000), BigDouble::PositiveInfinity()};
  const int n = static_cast<int>(std::size(ascending));
  for (int i = 0; i < n; ++i) {
    // Every pair is tried in both orders and against itself, with the positions in the array
    // giving the expected answer for all six operators.
    for (int j = 0; j < n; ++j) {
      const BigDouble& a = ascending[i];
      const BigDouble& b = ascending[j];
      EXPECT_EQ(a < b, i < j) << a.ToString() << " < " << b.ToString();
      EXPECT_EQ(a <= b, i <= j) << a.ToString() << " <= " << b.ToString();
      EXPECT_EQ(a > b, i > j) << a.ToString() << " > " << b.ToString();
      EXPECT_EQ(a >= b, i >= j) << a.ToString() << " >= " << b.ToString();
      EXPECT_EQ(a == b, i == j) << a.ToString() << " == " << b.ToString();
      EXPECT_EQ(a != b, i != j) << a.ToString() << " != " << b.ToString();
    }
  }
  const BigDouble nan = BigDouble::NaN();
  for (const BigDouble& x : ascending) {
    // NaN is unordered, as for doubles: every comparison is false except "!=". This means that !(a
    // < b) does not imply a >= b.
    EXPECT_FALSE(nan < x || x < nan || nan <= x || x >= nan || nan == x) << x.ToString();
    EXPECT_TRUE(nan != x);
  }
  EXPECT_TRUE(BigDouble(5) < 6.0);
  EXPECT_TRUE(6 > BigDouble(5));
  EXPECT_TRUE(Big(1, 400) > 1e308);
  EXPECT_TRUE(BigDouble(20) == 20);
  // -1e50 has the larger exponent but is the smaller number, so choosing by exponent alone would
  // fail here.
  EXPECT_EQ(BigDouble::Min(Big(1, 40), Big(-1, 50)), Big(-1, 50));
  EXPECT_EQ(BigDouble::Max(Big(1, 40), Big(-1, 50)), Big(1, 40));
}

// Round sends halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 1234566.5 gives 1234566.
// Floor and Ceiling go down and up also for negatives, while Truncate goes toward zero. The value
// 0.49999999999999994 is there because adding 0.5 and flooring would wrongly give 1.
TEST(BigDouble, RoundsFloorsAndTruncates) {
  struct Case {
    BigDouble value;
    double floor, ceiling, round, truncate;
  } cases[] = {
      {BigDouble(2.5), 2, 3, 2, 2},
      {BigDouble(3.5), 3, 4, 4, 3},
      {BigDouble(-2.5), -3, -2, -2, -2},
      {BigDouble(-3.5), -4, -3, -4, -3},
      {BigDouble(0.5), 0, 1, 0, 0},
      {BigDouble(-0.5), -1, 0, 0, 0},
      {BigDouble(1.5), 1, 2, 2, 1},
      {BigDouble(0.05), 0, 1, 0, 0},
      {BigDouble(-0.05), -1, 0, 0, 0},
      {BigDouble(7), 7, 7, 7, 7},
      {BigDouble(-7), -7, -7, -7, -7},
      {BigDouble(1234.75), 1234, 1235, 1235, 1234},
      {BigDouble(-1234.75), -1235, -1234, -1235, -1234},
      {BigDouble(1234567.5), 1234567, 1234568, 1234568, 1234567},
      {BigDouble(1234566.5), 1234566, 1234567, 1234566, 1234566},
      {Parsed("10.5"), 10, 11, 10, 10},
      {Parsed("11.5"), 11, 12, 12, 11},
      {Parsed("0.49999999999999994"), 0, 1, 0, 0},
      {Parsed("999999999999999.5"), 999999999999999, 1e15, 1e15, 999999999999999},
      {Parsed("123456789.25"), 123456789, 123456790, 123456789, 123456789},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Floor(), BigDouble(c.floor)) << c.value.ToString();
    EXPECT_EQ(c.value.Ceiling(), BigDouble(c.ceiling)) << c.value.ToString();
    EXPECT_EQ(c.value.Round(), BigDouble(c.round)) << c.value.ToString();
    EXPECT_EQ(c.value.Truncate(), BigDouble(c.truncate)) << c.value.ToString();
  }
  // Beyond 10^15 the mantissa holds no fraction; specials pass through.
  EXPECT_EQ(Big(1.2345, 400).Floor(), Big(1.2345, 400));
  EXPECT_EQ(Big(-1.5, 15).Round(), Big(-1.5, 15));
  EXPECT_TRUE(BigDouble::NaN().Floor().IsNaN());
  EXPECT_TRUE(BigDouble::PositiveInfinity().Round().IsInfinity());
  // Checks the text as well, since a value slightly off the whole number could still print digits
  // after the point.
  EXPECT_EQ(BigDouble(1234.75).Floor().ToString(), "1234") << "saved floored, no fraction in the text";
}

TEST(BigDouble, ConvertsToNumbersWithClamping) {
  EXPECT_EQ(Big(1, 400).ToDouble(), kInf);
  EXPECT_EQ(Big(-1, 400).ToDouble(), -kInf);
  EXPECT_EQ(Big(1, -400).ToDouble(), 0.0);
  EXPECT_EQ(Big(1.5, 300).ToDouble(), 1.5e300);
  // Stored as 1 with exponent -1, yet it must come back as exactly the double nearest to 0.1.
  EXPECT_EQ(BigDouble(0.1).ToDouble(), 0.1);
  EXPECT_TRUE(std::isnan(BigDouble::NaN().ToDouble()));

  EXPECT_EQ(Big(1, 39).ToFloat(), FLT_MAX);
  EXPECT_EQ(Big(-5, 38).ToFloat(), -FLT_MAX);
  EXPECT_EQ(Big(1, 400).ToFloat(), FLT_MAX);
  EXPECT_EQ(Big(1, -60).ToFloat(), 0.0f);
  EXPECT_EQ(BigDouble(0.25).ToFloat(), 0.25f);
  EXPECT_EQ(BigDouble::NegativeInfinity().ToFloat(), -std::numeric_limits<float>::infinity());

  // Integer conversion cuts toward zero, clamps at the limits and turns NaN into 0. The two widths
  // clamp separately: 3e9 is too large for 32 bits but fits in 64, while 1e19 exceeds both.
  struct IntCase {
    BigDouble value;
    std::int32_t asInt;
    std::int64_t asInt64;
  } ints[] = {
      {BigDouble(7.9), 7, 7},
      {BigDouble(-7.9), -7, -7},
      {Big(3, 9), INT32_MAX, 3000000000},
      {Big(-3, 9), INT32_MIN, -3000000000},
      {Big(1, 19), INT32_MAX, INT64_MAX},
      {Big(-1, 400), INT32_MIN, INT64_MIN},
      {BigDouble(2147483647), INT32_MAX, 2147483647},
      {BigDouble::PositiveInfinity(), INT32_MAX, INT64_MAX},
      {BigDouble::NaN(), 0, 0},
      {Big(5, -400), 0, 0},
  };
  for (const auto& c : ints) {
    EXPECT_EQ(c.value.ToInt(), c.asInt) << c.value.ToString();
    EXPECT_EQ(c.value.ToInt64(), c.asInt64) << c.value.ToString();
  }
}

// The exponent is multiplied by the power, and any fraction left over moves into the mantissa. For
// (1e300)^1000.5 that is 300 * 1000.5 = 300150 exactly; for the square root of 1000 it is 1.5,
// which gives 10^0.5 = 3.162... with exponent 1.
TEST(BigDouble, PowersAndLogarithms) {
  struct Case {
    BigDouble value;
    double mantissa;
    std::int64_t exponent;
    const char* what;
  } cases[] = {
      {BigDouble(2).Pow(10), 1.024, 3, "2^10"},
      {Big(1, 100).Pow(3), 1.0, 300, "(1e100)^3"},
      {Big(1, 300).Pow(1000.5), 1.0, 300150, "(1e300)^1000.5"},
      {BigDouble(10).Pow(1e18), 1.0, 1000000000000000000, "10^1e18"},
      {Big(1, 1000).Pow(0.5), 1.0, 500, "sqrt(1e1000)"},
      {Big(1, 3).Pow(0.5), 3.1622776601683795, 1, "sqrt(1000)"},
      {BigDouble(-2).Pow(3), -8.0, 0, "(-2)^3"},
      {BigDouble(-2).Pow(2), 4.0, 0, "(-2)^2"},
      {BigDouble(4).Pow(-0.5), 5.0, -1, "4^-0.5"},
      {BigDouble::Pow10(2.5), 3.1622776601683795, 2, "10^2.5"},
      {BigDouble::Pow10(12000000000), 1.0, 12000000000, "10^12000000000"},
      {BigDouble::Pow10(-3), 1.0, -3, "10^-3"},
  };
  for (const auto& c : cases) ExpectNear(c.value, c.mantissa, c.exponent, c.what);
  // A negative base has no real result for a fractional power, so this is NaN, while the whole
  // powers in the table keep or drop the sign by parity.
  EXPECT_TRUE(BigDouble(-2).Pow(0.5).IsNaN());
  EXPECT_EQ(BigDouble().Pow(-1), BigDouble::PositiveInfinity());
  EXPECT_EQ(BigDouble().Pow(2), BigDouble());
  EXPECT_EQ(Big(7, 4000).Pow(0), BigDouble(1));
  // The new exponent would be 1e12 * 1e10 = 1e22, more than 64 bits hold. It has to be recognised
  // while still a double, because converting an out-of-range double to an integer is undefined in
  // C++.
  EXPECT_TRUE(Big(1, 1000000000000).Pow(1e10).IsInfinity()) << "exponent beyond the type";
  EXPECT_TRUE(Big(1, -1000000000000).Pow(1e10).IsZero());
  EXPECT_TRUE(BigDouble::Pow10(1e19).IsInfinity());
  EXPECT_TRUE(BigDouble::Pow10(-1e19).IsZero());

  EXPECT_DOUBLE_EQ(Big(1, 500).Log10(), 500.0);
  EXPECT_DOUBLE_EQ(BigDouble(2000).Log10(), std::log10(2000.0));
  // The logarithm is returned as a plain double, so zero gives minus infinity and a negative value
  // gives NaN.
  EXPECT_EQ(BigDouble().Log10(), -kInf);
  EXPECT_TRUE(std::isnan(BigDouble(-1).Log10()));
}

// Exponents from -4 to 14 are written plainly and others in E form, so 999999999999999 is plain
// but 1e15 is "1E+15". Exponents -5 and -6 are padded to two digits, whereas -7 is not. BigDouble
// 0.1 + 0.2 prints "0.3" because the mantissas 1 and 2 add exactly; adding the doubles first
// brings in their binary error.
TEST(BigDouble, WritesTheWalletTextForm) {
  struct Case {
    BigDouble value;
    const char* text;
  } cases[] = {
      {BigDouble(), "0"},
      {BigDouble(1234567), "1234567"},
      {BigDouble(1.5), "1.5"},
      {BigDouble(-1.5), "-1.5"},
      {BigDouble(0.0001), "0.0001"},
      {BigDouble(0.00012), "0.00012"},
      {BigDouble(1e-5), "1E-05"},
      {BigDouble(1e-6), "1E-06"},
      {BigDouble(1e-7), "1E-7"},
      {BigDouble(123456789012345), "123456789012345"},
      {BigDouble(999999999999999), "999999999999999"},
      {BigDouble(1e15), "1E+15"},
      {BigDouble(1.5e17), "1.5E+17"},
      {BigDouble(1e20), "1E+20"},
      {BigDouble(1e21), "1E+21"},
      {BigDouble(123.456), "123.456"},
      {BigDouble(0.1) + BigDouble(0.2), "0.3"},
      {BigDouble(0.1 + 0.2), "0.30000000000000004"},
      {Big(1, 400), "1E+400"},
      {Big(-2.5, 12000000000), "-2.5E+12000000000"},
      {Big(3, -500), "3E-500"},
      {BigDouble::NaN(), "NaN"},
      {BigDouble::PositiveInfinity(), "Infinity"},
      {BigDouble::NegativeInfinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
  // Starts with text in the string to show that AppendTo adds to it and does not overwrite it.
  std::string out = "x=";
  Big(1, 400).AppendTo(out);
  EXPECT_EQ(out, "x=1E+400");
}

TEST(BigDouble, FixedPointText) {
  EXPECT_EQ(BigDouble(1234.5678).ToStringFixed(2), "1234.57");
  // 0.125 is an exact tie and goes up to 0.13, unlike Round, which would pick the even digit.
  EXPECT_EQ(BigDouble(0.125).ToStringFixed(2), "0.13");
  EXPECT_EQ(BigDouble(12).ToStringFixed(0), "12");
  // A negative value that rounds to nothing loses its minus sign.
  EXPECT_EQ(BigDouble(-0.001).ToStringFixed(2), "0.00");
  EXPECT_EQ(BigDouble().ToStringFixed(1), "0.0");
  // Very large values ignore the number of decimals and use the same E form as ToString.
  EXPECT_EQ(Big(1, 20).ToStringFixed(2), "1E+20");
  EXPECT_EQ(BigDouble::PositiveInfinity().ToStringFixed(2), "Infinity");
}

// Leading zeros, a plus sign and a missing digit on one side of the point are accepted. Digits
// beyond double precision are rounded, which can carry: a long row of nines reads as 10. A zero
// mantissa gives zero even when its exponent is too long for 64 bits.
TEST(BigDouble, ParsesPlainAndExponentForms) {
  struct Case {
    const char* text;
    BigDouble value;
  } cases[] = {
      {"12345", BigDouble(12345)},
      {"-1.5", BigDouble(-1.5)},
      {"+3", BigDouble(3)},
      {"0", BigDouble()},
      {"-0", BigDouble()},
      {"00012.5000", BigDouble(12.5)},
      {"0.000123", BigDouble(0.000123)},
      {".5", BigDouble(0.5)},
      {"5.", BigDouble(5)},
      {"1.5e300", BigDouble(1.5e300)},
      {"1E+12000000000", Big(1, 12000000000)},
      {"2.5e-400", Big(2.5, -400)},
      {"1E-05", BigDouble(1e-5)},
      {"123456789012345678901234567890", Big(1.2345678901234568, 29)},
            {"9.99999999999999999999999999999999999999999", BigDouble(10)},
      {"0e99999999999999999999", BigDouble()},
  };
  for (const auto& c : cases) {
    const auto parsed = BigDouble::Parse(c.text);
    // ASSERT stops here because the next line dereferences the result.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.value) << c.text << " read as " << parsed->ToString();
  }
  // 330 zeros and then a 1 put the digit in place 331, giving 1e-331. Neither this nor 7e400 fits
  // in a double, so the text cannot simply be read as one.
  EXPECT_EQ(Parsed(("0." + std::string(330, '0') + "1").c_str()), Big(1, -331));
  EXPECT_EQ(Parsed(("7" + std::string(400, '0')).c_str()), Big(7, 400));
  EXPECT_TRUE(Parsed("NaN").IsNaN());
  EXPECT_EQ(Parsed("Infinity"), BigDouble::PositiveInfinity());
  EXPECT_EQ(Parsed("-Infinity"), BigDouble::NegativeInfinity());
}

// The whole text must be a number: spaces, thousands separators, a second sign or trailing letters
// refuse it, and the names of special values are case-sensitive. A nonzero number whose exponent
// is too large is refused as well, not read as infinity.
TEST(BigDouble, RejectsBadText) {
  for (const char* text : {"", "-", "+", ".", "abc", "1.2.3", "1e", "1e+", "1e-", "12a", " 12", "12 ", "1,000",
                           "--1", "1e5.5", "Infinityx", "nan", "0x10", "1E99999999999999999999", "1e4611686018427387904",
                           "e5"}) {
    EXPECT_FALSE(BigDouble::Parse(text).has_value()) << '"' << text << '"';
  }
}

TEST(BigDouble, TextRoundTripIsExact) {
  std::vector<BigDouble> values = {
      BigDouble(),       BigDouble(1),         BigDouble(-1),          BigDouble(0.1) + BigDouble(0.2),
      Big(1, 400),       Big(-9.87654321, -5000), Big(1.2345, 4611686018427387903LL),
      Big(3, -4611686018427387903LL), BigDouble(1.0 / 3.0), BigDouble(1e-5), BigDouble(123456.789e-9)};
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(12345);
  // Stays within the normalised range, so the drawn mantissa is stored without rescaling.
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<std::int64_t> smallExponent(-30, 30);
  std::uniform_int_distribution<std::int64_t> anyExponent(BigDouble::kMinExponent, BigDouble::kMaxExponent);
  for (int i = 0; i < 5000; ++i) {
    // Odd rounds are negative and every third round draws from the full exponent range, so both
    // signs meet both ranges: round 0 is positive and round 3 negative with any exponent.
    const double m = (i % 2 ? -1 : 1) * mantissa(random);
    values.push_back(Big(m, i % 3 == 0 ? anyExponent(random) : smallExponent(random)));
  }
  for (const BigDouble& v : values) {
    const std::string text = v.ToString();
    const auto back = BigDouble::Parse(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Equality is exact, so ToString has to write enough digits to identify the mantissa. Both
    // mantissas are printed because they may differ only in the last bit.
    EXPECT_EQ(*back, v) << text << " mantissa " << v.Mantissa() << " read back " << back->Mantissa();
  }
}

}  // namespace
