/*
 * Checks the text produced from patterns with indexed items for strings, integers, floating-point
 * numbers, BigDouble and DateTime values. An item holds an index and, after a colon, an optional
 * pattern whose meaning depends on the argument's type. An item that cannot be honoured is copied
 * to the output unchanged, with no exception. The tables fix rounding, signs, digit grouping and
 * the switch to exponent form, so a small change in number handling shows up as a text difference.
 */
#include "engine/base/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/BigDouble.h"
#include "engine/base/DateTime.h"

namespace {

using engine::Format;

TEST(TextFormat, ReplacesItemsByIndex) {
  EXPECT_EQ(Format("{0} of {1}", 3, "ten"), "3 of ten");
  // Subtracting two chars yields an int, so this argument prints as 0. Items may appear out of
  // order and more than once.
  EXPECT_EQ(Format("{1}{0}{1}", 'a' - 'a', std::string("x")), "x0x");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("Lv.{0}   {1} / {2}", 5, 12, 20), "Lv.5   12 / 20");
  // Doubled braces become literal ones, so the first {0} is plain text and only the last is
  // replaced.
  EXPECT_EQ(Format("{{0}} is {0}", 7), "{0} is 7");
  EXPECT_EQ(Format("}} and {{", 1), "} and {");
  EXPECT_EQ(Format("{0}", true), "True");
  EXPECT_EQ(Format("{0:F2}", "text ignores patterns"), "text ignores patterns");
  // The smallest int64 is written as a subtraction because 9223372036854775808 does not fit a
  // signed literal. The expected text joins two 20-character numbers and the 0 from the integer
  // -0.
  EXPECT_EQ(Format("{0}{1}{2}", std::int64_t{-9223372036854775807LL - 1}, std::uint64_t{18446744073709551615ULL}, -0),
            "-922337203685477580818446744073709551615" "0");
  std::string buffer = "keep:";
  engine::FormatAppend(buffer, "{0}", 1);
  EXPECT_EQ(buffer, "keep:1");
}

TEST(TextFormat, LeavesBadItemsAsWritten) {
  // A bad item affects only itself: with the single argument 1, "{2} and {0}" keeps its first item
  // and still fills the second. In "{0{0}}" the well-formed item inside the bad one is not
  // replaced either.
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"{2} and {0}", "{2} and 1"},        // index past the arguments
      {"tail {0", "tail {0"},              // unterminated
      {"{0:F2", "{0:F2"},                  // unterminated with a pattern
      {"{x}", "{x}"},                      // not an index
      {"{}", "{}"},                        // empty
      {"{-1}", "{-1}"},                    // negative
      {"{0,5}", "{0,5}"},                  // alignment is not taken
      {"{0:D2}", "{0:D2}"},                // D wants a whole number; the argument is 1.5
      {"{0:Q}", "{0:Q}"},                  // unknown pattern
      {"{0:0.0.0}", "{0:0.0.0}"},          // two points
      {"{0:F100}", "{0:F100}"},            // too many decimals
      {"{99999999999}", "{99999999999}"},  // a huge index
      {"lone } brace", "lone } brace"},
      {"{0{0}}", "{0{0}}"},
  };
  for (const auto& c : cases) {
    // The D2 row needs a fractional argument, since the integer 1 would be valid there and give
    // "01". Argument types are fixed at compile time, so the loop chooses between two calls.
    const bool takesDouble = std::string(c.pattern) == "{0:D2}";
    EXPECT_EQ(takesDouble ? Format(c.pattern, 1.5) : Format(c.pattern, 1), c.expected) << c.pattern;
  }
}

TEST(TextFormat, NumberPatterns) {
  // Rounding works on the exact binary value, and only true midpoints go away from zero. 0.125 is
  // exact and gives 0.13, while 12.35 is stored slightly below its decimal form and gives 12.3.
  // The sign is settled after rounding, so -0.001 prints as 0.00. In custom patterns a 0 forces a
  // digit and a # drops an unneeded zero: 2.0 gives "2" with 0.## but "2.00" would come from 0.00.
  struct Case {
    const char* pattern;
    double value;
    const char* expected;
  } reals[] = {
      {"{0:F2}", 1234.5678, "1234.57"},
      {"{0:F2}", 0.125, "0.13"},  // an exact midpoint goes away from zero
      {"{0:F2}", -0.125, "-0.13"},
      {"{0:F0}", 2.5, "3"},
      {"{0:F0}", 3.5, "4"},
      {"{0:F0}", -2.5, "-3"},
      {"{0:F1}", 0.25, "0.3"},
      {"{0:F2}", 2.675, "2.67"},  // the double below 2.675 is no midpoint
      {"{0:F1}", 9.96, "10.0"},
      {"{0:F2}", -0.001, "0.00"},  // no minus sign on a zero
      {"{0:F}", 3.14159, "3.14"},
      {"{0:F3}", 12.0, "12.000"},
      {"{0:f1}", 7.25, "7.3"},
      {"{0:N0}", 1234567.5, "1,234,568"},
      {"{0:N2}", 1234567.891, "1,234,567.89"},
      {"{0:N2}", -999.999, "-1,000.00"},
      {"{0:N2}", 12.5, "12.50"},
      {"{0:N0}", 100.0, "100"},
      {"{0:N}", 1000.0, "1,000.00"},
      {"{0:0}", 2.5, "3"},
      {"{0:0}", 0.4, "0"},
      {"{0:00}", 7.0, "07"},
      {"{0:0.00}", 1.005, "1.00"},
      {"{0:0.00}", 3.0, "3.00"},
      {"{0:0.##}", 1.5, "1.5"},
      {"{0:0.##}", 2.0, "2"},
      {"{0:0.##}", 2.345, "2.35"},
      {"{0:0.##}", 0.001, "0"},
      {"{0:0.#}", 12.35, "12.3"},
      {"{0:0.#}", 0.05, "0.1"},
      {"{0:#.#}", 0.5, ".5"},
      {"{0:0.##}", -1.5, "-1.5"},
      {"{0:0.##}", -0.001, "0"},
      {"{0:F2}", std::numeric_limits<double>::infinity(), "Infinity"},
      {"{0:0.##}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : reals) EXPECT_EQ(Format(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;

  // D pads the digits and not the sign, so -5 with D3 is "-005". INT64_MIN has a magnitude one
  // above INT64_MAX, so its digits cannot be obtained by negating it as an int64.
  struct IntCase {
    const char* pattern;
    std::int64_t value;
    const char* expected;
  } ints[] = {
      {"{0:D2}", 5, "05"},     {"{0:D2}", 123, "123"},   {"{0:D3}", -5, "-005"},
      {"{0:D}", 42, "42"},     {"{0:N0}", 1234567, "1,234,567"}, {"{0:N2}", -1234, "-1,234.00"},
      {"{0:F1}", 7, "7.0"},    {"{0:00}", 3, "03"},      {"{0:0.##}", 12, "12"},
      {"{0:N0}", INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : ints) EXPECT_EQ(Format(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
  EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 5), "01:02:05");
  // 2.25 is exact in a float, making this a true midpoint that rounds up to 2.3.
  EXPECT_EQ(Format("{0:F1}", 2.25f), "2.3");
}

TEST(TextFormat, PlainNumbersUseTheShortestRoundTripDigits) {
  struct Case {
    double value;
    // Picks the type passed to Format. 0.1f widened to double is about 0.10000000149, so only the
    // cast back to float gives "0.1". The type also moves the switch to exponent form: 1e7 as a
    // float already uses it, while a double still prints 123456789012345 in full.
    bool isFloat;
    const char* expected;
  } cases[] = {
      {0.1, false, "0.1"},      {1.0 / 3.0, false, "0.3333333333333333"}, {1e15, false, "1E+15"},
      {123456789012345.0, false, "123456789012345"}, {1e-5, false, "1E-05"}, {0.0001, false, "0.0001"},
      {-2.5e-300, false, "-2.5E-300"}, {0.1f, true, "0.1"},  {1e7, true, "1E+07"}, {1234567.0, true, "1234567"},
      {0.0, false, "0"},
  };
  for (const auto& c : cases) {
    const std::string text = c.isFloat ? Format("{0}", static_cast<float>(c.value)) : Format("{0}", c.value);
    EXPECT_EQ(text, c.expected) << c.value;
  }
}

TEST(TextFormat, BigDoubleArguments) {
  EXPECT_EQ(Format("{0}", BigDouble(1234567)), "1234567");
  // An exponent of 400 is beyond the range of double, so this value cannot be formatted by
  // converting it to one.
  EXPECT_EQ(Format("x{0}", BigDouble(1.5, 400)), "x1.5E+400");
  EXPECT_EQ(Format("{0:F2}", BigDouble(12.345)), "12.35");
  EXPECT_EQ(Format("{0:N0}", BigDouble(1234567.4)), "1,234,567");
  // At this size the F2 pattern gives way to exponent form, and the text after the item is still
  // appended.
  EXPECT_EQ(Format("{0:F2}%", BigDouble(1.5, 40)), "1.5E+40%");
  // D is refused for a BigDouble even when its value is whole, so the item stays as written.
  EXPECT_EQ(Format("{0:D2}", BigDouble(3)), "{0:D2}");
  EXPECT_EQ(Format("{0:0.#}", BigDouble()), "0");
  const BigDouble hp = BigDouble(1234.6);
  EXPECT_EQ(Format("{0}/{1}", hp.Floor(), BigDouble(2000)), "1234/2000");
}

TEST(TextFormat, DateTimeArguments) {
  // The last argument counts units of 100 nanoseconds, which is why the o pattern prints it as the
  // seven decimals .1234567.
  const auto t = engine::DateTime::FromParts(2026, 12, 30, 8, 57, 15, 1234567);
  ASSERT_TRUE(t.has_value());
  // Only the first colon separates index from pattern; those in HH:mm:ss belong to the pattern.
  // The multi-byte text around the item must pass through untouched.
  EXPECT_EQ(Format("서버 UTC: {0:yyyy-MM-dd HH:mm:ss}", *t), "서버 UTC: 2026-12-30 08:57:15");
  EXPECT_EQ(Format("{0:yyyyMMdd}", *t), "20261230");
  EXPECT_EQ(Format("{0}", *t), "12/30/2026 08:57:15");
  EXPECT_EQ(Format("{0:o}", *t), "2026-12-30T08:57:15.1234567");
  // One unknown part rejects the whole pattern, so no partial "2026-" is written.
  EXPECT_EQ(Format("{0:yyyy-QQ}", *t), "{0:yyyy-QQ}");
}

}  // namespace
