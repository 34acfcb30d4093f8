/*
 * Checks date and time values by formatting them to text, parsing that text back and converting to
 * and from the system clock. A value holds the fields of its own clock plus a zone, and its
 * fraction is counted in ticks of 100 ns. Building from parts and parsing both give an optional,
 * so the tests dereference directly just where the input is known to be valid.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeZone;
using engine::FormatDateTime;
using engine::ParseDateTime;

TEST(DateTime, FormatsAndParsesEachPatternBothWays) {
  const DateTime utc = *DateTime::FromParts(2026, 12, 30, 8, 57, 15, 1234567, DateTimeZone::Utc);
  // The offset is given in minutes, so 9 * 60 = 540 prints as +09:00.
  const DateTime seoul = *DateTime::FromParts(2026, 12, 30, 17, 57, 15, 1234567, DateTimeZone::Offset, 9 * 60);
  // The minus covers hours and minutes together: -(3 * 60 + 30) = -210 prints as -03:30.
  const DateTime west = *DateTime::FromParts(2024, 2, 29, 23, 0, 0, 0, DateTimeZone::Offset, -(3 * 60 + 30));
  // Without a zone argument the "o" pattern writes no suffix, and 600 ticks keep their leading
  // zeros as .0000600.
  const DateTime plain = *DateTime::FromParts(2026, 1, 2, 3, 4, 5, 600);
  struct Case {
    DateTime value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {utc, "o", "2026-12-30T08:57:15.1234567Z"},
      {seoul, "o", "2026-12-30T17:57:15.1234567+09:00"},
      {west, "o", "2024-02-29T23:00:00.0000000-03:30"},
      {plain, "o", "2026-01-02T03:04:05.0000600"},
      {*DateTime::FromParts(2026, 1, 2, 3, 4, 5), "yyyy-MM-dd HH:mm:ss", "2026-01-02 03:04:05"},
      {*DateTime::FromParts(2026, 1, 2, 3, 4), "yyyy-MM-dd HH:mm", "2026-01-02 03:04"},
      {*DateTime::FromParts(1, 1, 1), "yyyy-MM-dd", "0001-01-01"},
      {*DateTime::FromParts(9999, 12, 31), "yyyyMMdd", "99991231"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.value, c.pattern), c.text) << c.pattern;
    // Text and pattern must match in both directions, so each row proves the formatter and the
    // parser against the same literal.
    const auto back = ParseDateTime(c.text, c.pattern);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.value) << c.text;
  }
  // 1239999 ticks are 0.1239999 s; rounding to three digits would give .124.
  EXPECT_EQ(FormatDateTime(*DateTime::FromParts(2026, 1, 2, 3, 4, 5, 1239999), "HH:mm:ss.fff"), "03:04:05.123")
      << "fraction digits are cut, not rounded";
  // 17:57:15 at +09:00 minus nine hours is 08:57:15 UTC, so the tick counts agree although the
  // fields differ.
  EXPECT_EQ(utc.UtcTicks(), seoul.UtcTicks()) << "the same instant on two clocks";
  EXPECT_EQ(seoul.Year(), 2026);
  EXPECT_EQ(seoul.Month(), 12);
  EXPECT_EQ(seoul.Day(), 30);
  // The accessors give the value's own clock: 17, not the UTC hour 8.
  EXPECT_EQ(seoul.Hour(), 17);
  EXPECT_EQ(seoul.FractionTicks(), 1234567);
}

// Parsing is strict: digits must fill the full width of their field, separators must match,
// nothing may follow the pattern, and the day must exist in its month. 2100 fails as a leap year
// because a century needs to be divisible by 400.
TEST(DateTime, BadTextGivesNothing) {
  struct Case {
    const char* text;
    const char* pattern;
  } cases[] = {
      {"", "o"},
      {"2026-12-30T08:57:15.123456Z", "o"},      // six fraction digits
      {"2026-12-30T08:57:15.1234567+9:00", "o"},  // short offset
      {"2026-12-30T08:57:15.1234567+09:60", "o"},
      {"2026-12-30T08:57:15.1234567+15:00", "o"},  // beyond ±14:00
      {"2026-12-30T08:57:15.1234567Zjunk", "o"},
      {"2026-13-01", "yyyy-MM-dd"},
      {"2026-02-29", "yyyy-MM-dd"},  // not a leap year
      {"2100-02-29", "yyyy-MM-dd"},
      {"2026-04-31", "yyyy-MM-dd"},
      {"0000-01-01", "yyyy-MM-dd"},
      {"2026-1-01", "yyyy-MM-dd"},
      {"2026/01/01", "yyyy-MM-dd"},
      {"2026-01-01 24:00:00", "yyyy-MM-dd HH:mm:ss"},
      {"2026-01-01 23:60:00", "yyyy-MM-dd HH:mm:ss"},
      {"2026-01-01 23:59:60", "yyyy-MM-dd HH:mm:ss"},
      {"2026-01-01 23:59", "yyyy-MM-dd HH:mm:ss"},
      {"2026-01-01", "yyyy-MM-dd HH:mm:ss"},
      {"2026010", "yyyyMMdd"},
      {"2026-01-01", "yyyyMMdd"},
      {"2026-01-01", "yyyy-MMM-dd"},  // unknown field
      {"None", "yyyy-MM-dd"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseDateTime(c.text, c.pattern).has_value()) << c.text;
  EXPECT_TRUE(ParseDateTime("2024-02-29", "yyyy-MM-dd").has_value()) << "a leap day";
  // Building from parts applies the same calendar check as parsing.
  EXPECT_FALSE(DateTime::FromParts(2026, 2, 30).has_value());
  // A pattern with an unknown field formats to an empty string, the counterpart of the failed
  // parse above.
  EXPECT_EQ(FormatDateTime(*DateTime::FromParts(2026, 1, 1), "yyyy-MMM"), "");
}

TEST(DateTime, SysTimeConversion) {
  using namespace std::chrono;
  const sys_time<seconds> epoch{seconds{0}};
  // Values from the system clock carry the UTC zone, hence the Z.
  const DateTime t = DateTime::FromSysTime(epoch);
  EXPECT_EQ(FormatDateTime(t, "o"), "1970-01-01T00:00:00.0000000Z");
  // 123456 microseconds are 1234560 ticks, so the last printed digit is 0.
  const auto later = sys_days{year{2026} / 12 / 30} + hours{8} + minutes{57} + seconds{15} + microseconds{123456};
  // The sum is in microseconds; the cast brings it to the system clock's own resolution before the
  // call.
  const DateTime u = DateTime::FromSysTime(time_point_cast<system_clock::duration>(later));
  EXPECT_EQ(FormatDateTime(u, "o"), "2026-12-30T08:57:15.1234560Z");
  EXPECT_EQ(u.ToSysTime(), later);
  // The offset must be taken off on the way back: 17:57:15 at +09:00 is the same instant as
  // 08:57:15 UTC.
  const DateTime seoul = *ParseDateTime("2026-12-30T17:57:15.1234560+09:00", "o");
  EXPECT_EQ(seoul.ToSysTime(), later);
}

}  // namespace
