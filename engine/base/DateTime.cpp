// DateTime: civil calendar arithmetic, the text patterns and their parsing.
//
// Sections: calendar · construction and accessors · text out · text in.

#include "engine/base/DateTime.h"

#include <charconv>

namespace engine {

// ---- calendar ----

namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (the usual era-based conversion).
std::int64_t DaysFromCivil(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;  // years are positive here
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 306;  // 0000-03-01 is day 0 before the shift
}

struct Civil {
  int year, month, day;
};

Civil CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 306;
  const std::int64_t era = z / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int day = doy - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  const int year = static_cast<int>(yoe + era * 400) + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// 1970-01-01 in ticks since 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 719162LL * DateTime::kTicksPerDay;

}  // namespace

// ---- construction and accessors ----

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, DateTimeZone zone, int offsetMinutes) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= kTicksPerSecond || offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60) {
    return std::nullopt;
  }
  DateTime t;
  t.ticks = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
            second * kTicksPerSecond + fractionTicks;
  t.zone = zone;
  t.offsetMinutes = static_cast<std::int16_t>(zone == DateTimeZone::Offset ? offsetMinutes : 0);
  return t;
}

DateTime DateTime::FromSysTime(std::chrono::system_clock::time_point time) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  DateTime t;
  t.ticks = kUnixEpochTicks + std::chrono::floor<Ticks>(time.time_since_epoch()).count();
  t.zone = DateTimeZone::Utc;
  return t;
}

std::int64_t DateTime::UtcTicks() const { return ticks - offsetMinutes * kTicksPerMinute; }

std::chrono::system_clock::time_point DateTime::ToSysTime() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(UtcTicks() - kUnixEpochTicks)));
}

int DateTime::Year() const { return CivilFromDays(ticks / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks / kTicksPerDay).day; }

// ---- text out ----

namespace {

void AppendPadded(std::string& out, std::int64_t value, int width) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  for (int pad = width - static_cast<int>(r.ptr - buf); pad > 0; --pad) out += '0';
  out.append(buf, r.ptr);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of the run of c starting at i.
size_t RunLength(std::string_view s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && s[i + n] == s[i]) ++n;
  return n;
}

}  // namespace

bool AppendDateTime(std::string& out, const DateTime& value, std::string_view pattern) {
  if (pattern == "o" || pattern == "O") {
    AppendDateTime(out, value, "yyyy-MM-ddTHH:mm:ss.fffffff");
    if (value.zone == DateTimeZone::Utc) {
      out += 'Z';
    } else if (value.zone == DateTimeZone::Offset) {
      const int offset = value.offsetMinutes;
      out += offset < 0 ? '-' : '+';
      AppendPadded(out, (offset < 0 ? -offset : offset) / 60, 2);
      out += ':';
      AppendPadded(out, (offset < 0 ? -offset : offset) % 60, 2);
    }
    return true;
  }
  const size_t start = out.size();
  const Civil civil = CivilFromDays(value.ticks / DateTime::kTicksPerDay);
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (!IsLetter(c) || (c == 'T' && i > 0)) {  // 'T' between date and time is a literal
      out += c;
      ++i;
      continue;
    }
    const size_t n = RunLength(pattern, i);
    if (c == 'y' && n == 4) {
      AppendPadded(out, civil.year, 4);
    } else if (c == 'M' && n == 2) {
      AppendPadded(out, civil.month, 2);
    } else if (c == 'd' && n == 2) {
      AppendPadded(out, civil.day, 2);
    } else if (c == 'H' && n == 2) {
      AppendPadded(out, value.Hour(), 2);
    } else if (c == 'm' && n == 2) {
      AppendPadded(out, value.Minute(), 2);
    } else if (c == 's' && n == 2) {
      AppendPadded(out, value.Second(), 2);
    } else if (c == 'f' && n <= 7) {
      std::int64_t fraction = value.FractionTicks();
      for (size_t k = n; k < 7; ++k) fraction /= 10;
      AppendPadded(out, fraction, static_cast<int>(n));
    } else {
      out.resize(start);
      return false;
    }
    i += n;
  }
  return true;
}

std::string FormatDateTime(const DateTime& value, std::string_view pattern) {
  std::string out;
  AppendDateTime(out, value, pattern);
  return out;
}

// ---- text in ----

namespace {

// Reads exactly n digits at text[pos]; advances pos.
bool ReadDigits(std::string_view text, size_t& pos, size_t n, std::int64_t& value) {
  if (pos + n > text.size()) return false;
  value = 0;
  for (size_t k = 0; k < n; ++k) {
    const char c = text[pos + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += n;
  return true;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern) {
  const bool roundTrip = pattern == "o" || pattern == "O";
  const std::string_view fields = roundTrip ? std::string_view("yyyy-MM-ddTHH:mm:ss.fffffff") : pattern;
  std::int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
  size_t pos = 0;
  for (size_t i = 0; i < fields.size();) {
    const char c = fields[i];
    if (!IsLetter(c) || (c == 'T' && i > 0)) {
      if (pos >= text.size() || text[pos] != c) return std::nullopt;
      ++pos;
      ++i;
      continue;
    }
    const size_t n = RunLength(fields, i);
    std::int64_t v = 0;
    if (!ReadDigits(text, pos, n, v)) return std::nullopt;
    if (c == 'y' && n == 4) {
      year = v;
    } else if (c == 'M' && n == 2) {
      month = v;
    } else if (c == 'd' && n == 2) {
      day = v;
    } else if (c == 'H' && n == 2) {
      hour = v;
    } else if (c == 'm' && n == 2) {
      minute = v;
    } else if (c == 's' && n == 2) {
      second = v;
    } else if (c == 'f' && n <= 7) {
      for (size_t k = n; k < 7; ++k) v *= 10;
      fraction = v;
    } else {
      return std::nullopt;
    }
    i += n;
  }
  DateTimeZone zone = DateTimeZone::Unspecified;
  int offset = 0;
  if (roundTrip && pos < text.size()) {
    if (text[pos] == 'Z') {
      zone = DateTimeZone::Utc;
      ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
      const bool negative = text[pos++] == '-';
      std::int64_t oh = 0, om = 0;
      if (!ReadDigits(text, pos, 2, oh) || pos >= text.size() || text[pos++] != ':' ||
          !ReadDigits(text, pos, 2, om) || om > 59) {
        return std::nullopt;
      }
      zone = DateTimeZone::Offset;
      offset = static_cast<int>((oh * 60 + om) * (negative ? -1 : 1));
    }
  }
  if (pos != text.size()) return std::nullopt;
  return DateTime::FromParts(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                             static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), fraction,
                             zone, offset);
}

}  // namespace engine
