#pragma once
// DateTime: a calendar date and time of day in 100 ns ticks, with the zone it was written in (none, UTC or a
// fixed offset). There is no time-zone database: a wall clock elsewhere is UTC plus an explicit offset.
//
// Text forms: the round-trip form "2026-12-30T08:57:15.1234567" followed by "Z", by "+09:00" or by nothing,
// and custom patterns made of yyyy, MM, dd, HH, mm, ss, f…fffffff (1 to 7 fraction digits) and literal
// characters that are not letters ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyyMMdd").

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeZone : std::uint8_t {
  Unspecified,  // a wall clock of no stated zone
  Utc,          // UTC ("Z")
  Offset,       // a wall clock offsetMinutes ahead of UTC ("+09:00")
};

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  std::int64_t ticks = 0;  // 100 ns ticks since 0001-01-01T00:00:00 on this value's own wall clock
  DateTimeZone zone = DateTimeZone::Unspecified;
  std::int16_t offsetMinutes = 0;  // with Offset: the wall clock minus UTC, in minutes (at most ±14:00)

  // A wall-clock date and time; nullopt when a field is out of its range (year 1 to 9999).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, std::int64_t fractionTicks = 0,
                                           DateTimeZone zone = DateTimeZone::Unspecified, int offsetMinutes = 0);
  static DateTime FromSysTime(std::chrono::system_clock::time_point time);  // that instant, in UTC
  std::chrono::system_clock::time_point ToSysTime() const;  // the instant; an unspecified zone reads as UTC
  std::int64_t UtcTicks() const;  // ticks of the same instant on the UTC clock

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks % kTicksPerDay / kTicksPerHour); }
  int Minute() const { return static_cast<int>(ticks % kTicksPerHour / kTicksPerMinute); }
  int Second() const { return static_cast<int>(ticks % kTicksPerMinute / kTicksPerSecond); }
  std::int64_t FractionTicks() const { return ticks % kTicksPerSecond; }  // the 100 ns ticks below the second

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Appends the date-time in pattern "o" (round-trip) or a custom pattern; false, appending nothing, for a
// pattern with an unknown letter.
bool AppendDateTime(std::string& out, const DateTime& value, std::string_view pattern);
std::string FormatDateTime(const DateTime& value, std::string_view pattern);  // empty text for a bad pattern

// Reads text written in exactly that pattern ("o" accepts "Z", "±HH:MM" or no zone); nullopt if it does not
// match or names no real date.
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern);

}  // namespace engine
