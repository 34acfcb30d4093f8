#pragma once
// Two stand-alone readings of the back end's time in Korean time (UTC+9), for callers that need it once
// without the game clock. On a back-end error they fall back to the device's clock.

#include <functional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"

class TimeUtil {
 public:
  // Hands the back end's time converted to UTC+9 (the device's UTC plus 9 hours on an error).
  static engine::Routine GetKoreaTimeFromPlayFab(std::function<void(engine::DateTime)> callback);
  // The same time at offset +09:00 in round-trip form, wrapped in double quotes: a ready JSON string value
  // such as "\"2026-01-02T03:04:05.0000000+09:00\"".
  static engine::Routine GetSafeKoreaTimeStringFromPlayFab(std::function<void(std::string)> callback);
};
