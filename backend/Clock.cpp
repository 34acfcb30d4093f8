/*
 * Supplies the wall clock as a callable and turns its time points into epoch milliseconds and UTC
 * text.
 */
#include "backend/Clock.h"

#include <cstdio>
#include <ctime>

namespace backend {

Clock SystemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

int64_t ToMillis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::string FormatUtc(int64_t millis) {
  int64_t secs = millis / 1000;
  int64_t ms = millis % 1000;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 gives secs 0 and ms -1,
  // corrected to -1 and 999, which prints 1969-12-31T23:59:59.999Z.
  if (ms < 0) {
    ms += 1000;
    secs -= 1;
  }
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

}  // namespace backend
