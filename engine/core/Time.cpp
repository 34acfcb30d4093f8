/*
 * Answers time queries from one shared snapshot: the current runtime's, or a file-local default
 * when no runtime exists. The accessors only read fields that the runtime fills in; SetTimeScale
 * is the one write made here. Elapsed real time is the exception, as it asks the clock at the
 * moment of the call.
 */
#include "engine/core/Time.h"

#include <ctime>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
double BootSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}
Time::Snapshot fallback;  // read when no runtime exists (static helpers in tests)
}  // namespace

// The boot reading taken here is subtracted later, so the source counts from its own creation.
MonotonicClock::MonotonicClock() : start_(BootSeconds()) {}
double MonotonicClock::Seconds() const { return BootSeconds() - start_; }

Time::Snapshot& Time::Current() {
  Runtime* rt = Runtime::current();
  return rt ? rt->time() : fallback;
}

// Code shared by frame updates and fixed steps gets the right step length from the same call.
float Time::deltaTime() {
  const Snapshot& s = Current();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::timeScale() { return Current().timeScale; }
// A negative scale is stored as 0, so -1 freezes scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { Current().timeScale = scale < 0 ? 0 : scale; }
float Time::time() { return static_cast<float>(Current().time); }
double Time::timeAsDouble() { return Current().time; }
float Time::unscaledTime() { return static_cast<float>(Current().unscaledTime); }
double Time::unscaledTimeAsDouble() { return Current().unscaledTime; }
float Time::realtimeSinceStartup() {
  Runtime* rt = Runtime::current();
  return rt ? static_cast<float>(rt->clock().Seconds() - Current().realStart) : 0.0f;
}
float Time::fixedDeltaTime() { return Current().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(Current().fixedTime); }
uint64_t Time::frameCount() { return Current().frameCount; }
float Time::maximumDeltaTime() { return Current().maximumDeltaTime; }

}  // namespace engine
