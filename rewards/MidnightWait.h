#pragma once
// The daily features' wait for the next game day: until `extraSeconds` past the next 00:00 of the game clock
// (which follows unscaled time, so the wait does too).

#include <chrono>

#include "engine/core/Routine.h"
#include "foundation/TimeManager.h"

inline engine::WaitForSecondsRealtime WaitPastMidnight(const TimeManager& clock, float extraSeconds) {
  const double seconds = std::chrono::duration<double>(clock.GetRemainUntilMidnight()).count();
  return engine::WaitForSecondsRealtime(static_cast<float>(seconds) + extraSeconds);
}
