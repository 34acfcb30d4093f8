#pragma once
// The game clock: the back end's UTC time fetched once at start-up, advanced by the time elapsed on the
// engine's monotonic clock source (never the device's wall clock, so changing the device clock does not move
// game time; headless, an hour of frames is an hour of game time). Game time ("now") is Korean time, a fixed
// UTC+9 without daylight saving; a game day runs from 00:00 to 24:00 UTC+9. Dates compare by their wall-clock
// date and time.
//
// MidnightAlarmChecker turns the clock into once-per-game-day triggers kept in the save layer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"

class TimeManager : public Singleton<TimeManager> {
 public:
  using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns ticks

  // The back end's answer to a get-time request: its UTC time, or none and the error report.
  struct ServerTimeAnswer {
    std::optional<engine::DateTime> utc;
    std::string error;
  };
  // Sends a get-time request and calls `answer` once, on the main thread, when it is answered.
  using ServerTimeRequest = std::function<void(std::function<void(ServerTimeAnswer)> answer)>;
  // The back-end client's request; until one is set (or with an empty one) every request fails.
  static void SetServerTimeSource(ServerTimeRequest request);
  // Sends one get-time request through that source (answered at once with an error when there is none).
  static void RequestServerTime(std::function<void(ServerTimeAnswer)> answer);

  static constexpr int KOREA_UTC_OFFSET = 9;  // hours
  static constexpr int kInitAttempts = 3;     // zero answers tried before the fallback mode

  engine::DateTime serverStartTimeUtc;  // the back end's UTC when the clock was set
  engine::DateTime localStartTimeUtc;   // the device's UTC at that moment (shown by PrintTimeInfo only)
  bool IsInitialized = false;           // set from a fetched time; never cleared
  bool IsInitializing = false;          // the start-up routine runs

  void Awake() override;  // starts the start-up routine

  engine::DateTime GetUtc() const;  // server UTC now; the device's UTC before the clock is set
  engine::DateTime GetNow() const;  // game time: GetUtc plus 9 hours
  bool IsToday(const engine::DateTime& time) const;      // at or after today's 00:00 (no upper bound)
  bool IsNotExpired(const engine::DateTime& expiry) const;  // now is before the expiry
  TimeSpan GetRemainUntilExpire(const engine::DateTime& expiry) const;  // expiry - now, never negative
  TimeSpan GetRemainUntilMidnight() const;                // the next 00:00 game time minus now

  engine::Routine WaitForInitialization();  // ends once set, or once the start-up routine gave up
  // Asks the back end for its time and hands it to the callback; on an error the device's UTC instead.
  engine::Routine GetAndVerifyServerTime(std::function<void(engine::DateTime)> callback);
  void PrintTimeInfo() const;  // the clock's state as debug lines

  static engine::DateTime DeviceUtcNow();                         // the device's wall clock, for fallbacks
  static engine::DateTime ToGameTime(const engine::DateTime& utc);  // UTC + 9 hours, zone +09:00
  static std::int64_t StartOfDayTicks(const engine::DateTime& time);  // 00:00 of its wall-clock date

 private:
  engine::Routine IeInit();
  static double ClockSeconds();  // the engine's clock source
  double clockStartSeconds_ = 0;  // ClockSeconds() when the clock was set
};

// Once-per-game-day triggers: the game time of the last trigger is kept under the caller's name + "_Alarm"
// in round-trip form ("2026-01-02T08:00:00.0000000"); a stored zone designator is ignored on reading.
class MidnightAlarmChecker {
 public:
  // True at most once per game day and name; stores now when it is.
  static bool CheckAndTriggerMidnightAlarm(std::string_view keyName);
  // True when nothing is stored for the name or the last trigger lies before today's 00:00. Stores nothing.
  static bool IsMidnightAlarmTimePassed(std::string_view keyName);
};
